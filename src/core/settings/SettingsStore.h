#pragma once

#include "core/settings/EditorOptions.h"

#include <QByteArray>

#include <QSettings>
#include <QString>

#include <optional>


// Last placement of the validation report window, stored as `EvalDlg`: four signed
// 32-bit little-endian integers left, top, width, height. A left of -500 means never placed.
struct ValidationBounds
{
    qint32 left = -500;
    qint32 top = 0;
    qint32 width = 0;
    qint32 height = 0;

    bool isPlaced() const { return left != -500; }
    QByteArray toBytes() const;
    // Bytes beyond the block's size keep the values they had; more than 16 is an error.
    static ValidationBounds fromBytes(const QByteArray &bytes, const ValidationBounds &before);

    bool operator==(const ValidationBounds &o) const
    {
        return left == o.left && top == o.top && width == o.width && height == o.height;
    }
    bool operator!=(const ValidationBounds &o) const { return !(*this == o); }
};

// The preferences and window placements, as a value: the main window owns the one of the
// program (OptionsController) and hands what each part needs down to it (editorOptions).
// readSettings() fills it from the store, writeSettings() stores it.
struct Settings
{
    // Main window placement; no value means the window keeps its own default
    // (centred, client area 580 x 477).
    std::optional<int> Top;
    std::optional<int> Left;
    std::optional<int> Width;
    std::optional<int> Height;
    bool Max = false;

    QString DialogPath;             // initial folder of the open and save dialogs
    bool UseHistory = true;         // `History`
    bool IgnoreEmptyRules = true;   // `CSSIgnore`
    bool ShowPreviewPane = true;    // `CSSPreview`
    int PreviewPaneHeight = 96;     // `CSSPreviewHeight`
    bool MultilineLayout = false;   // `CSSMultiline`
    // Save writes the file as it was read, edited rules in their own style; over
    // MultilineLayout, which still picks the rebuilt layout offered beside it. A user's
    // formatting is part of what they wrote, so this holds until a layout is chosen.
    bool AsWrittenLayout = true;    // `CSSAsWritten`
    // Whether the two layout values above are the user's choice, or only the default.
    bool LayoutChosen = false;      // `CSSLayoutChosen`
    bool KeepComments = true;       // `CSSKeepComments`
    QString TemplateFileName;       // `DefaultCSS`
    bool RgbColorNotation = false;  // `RGBColors`
    // A changed colour is written in the notation of the value it replaces; without it,
    // RgbColorNotation decides.
    bool KeepColorNotation = true;  // `KeepColorNotation`
    int Split = 201;                // width of the selector list
    ValidationBounds ValidationWindowBounds; // `EvalDlg`
    bool XPSkin = true;             // styled menus and tool strip; false = plain look
    bool AdvancedColorDialog = true; // `AdvColors`
    // Validation applies the original rules only, not today's CSS grammar.
    bool OriginalValidationRules = false; // `CSSOriginalRules`
    int BaseFontSize = 16;          // `BaseFontSize`: pixels per em when the number dialog converts

    // Set once every stored value was read; nothing is written back otherwise.
    bool SettingsLoaded = false;

    // The defaults for a program started from programFolder: the template beside the
    // program, the dialogs at the root of the program's drive.
    static Settings defaults(const QString &programFolder);
};

// Reads every stored value that exists, in the fixed order, into settings. A value of the
// wrong type stops the reading there: the values read so far stay, the rest keep their
// defaults, SettingsLoaded stays false and the result is "Invalid data type for '<name>'".
// On success SettingsLoaded becomes true and the result is empty.
QString readSettings(QSettings &store, Settings &settings);

// Stores every value in the fixed order, when SettingsLoaded is set; returns whether it
// wrote. A maximised window leaves the stored normal placement as it was.
bool writeSettings(QSettings &store, const Settings &settings);
// Stores every value as writeSettings does, except one this process did not change (it
// equals atStart, the settings as read or as this process last stored them) that another
// instance has stored anew meanwhile.
bool writeChangedSettings(QSettings &store, const Settings &settings, const Settings &atStart);

// Whether the two would store the same values.
bool storesSame(const Settings &a, const Settings &b);

// The keys of the store's file whose value is a serialised variant (none of ours is).
QStringList serialisedVariantKeys(const QSettings &store);

// Where the program's settings live: organisation "Ostrand", application "Velmara".
// Every reader and writer of stored settings opens them here.
inline constexpr char SettingsOrganization[] = "Ostrand";
inline constexpr char SettingsApplication[] = "Velmara";
QSettings openSettingsStore();
