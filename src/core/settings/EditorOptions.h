#pragma once

#include "core/color/CssColor.h"
#include "core/sheet/WriteOptions.h"
#include "core/validation/CSSValidate.h"

#include <QString>

struct Settings;

// How the sheet is written by Save, the clipboard, printing and the preview: one choice
// of layout means the same to every writer.
struct SaveOptions
{
    Layout layout = Layout::AsWritten;
    EmptyRules emptyRules = EmptyRules::Ignore;
    Comments comments = Comments::Keep;
};

// What the commands, the preview and the dialogs take from the settings, as a value.
struct EditorOptions
{
    SaveOptions save;
    // How a colour chosen in a dialog is written over the one it replaces.
    ColorNotationRule colorNotation;
    bool advancedColorDialog = true;
    ValidationRules validationRules = ValidationRules::Today;
    // Whether the recent files and the preview pages are remembered.
    bool useHistory = true;
    // Pixels per em when the number dialog converts.
    int baseFontSize = 16;
    // The sheet New starts from; empty for none.
    QString templateFileName;
};

// The one reading of the settings into options.
EditorOptions editorOptions(const Settings &settings);

// The parts of it that tests and the options dialog name on their own.
Layout chosenLayout(const Settings &settings);
Comments chosenComments(const Settings &settings);
ColorNotationRule chosenColorNotation(const Settings &settings);
