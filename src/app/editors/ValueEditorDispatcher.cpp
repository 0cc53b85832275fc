/*
 * Opens the value editor that fits a special choice and turns its result into text to write. The
 * picker path and the entry path each pick a ValueEditor, hand it with the current property line
 * to run(), and shape the result for their caller. Each run function derives a preset from the
 * line, shows its dialog, and gives nothing when a given line was left unchanged. Nothing is
 * written to the document here; the callbacks in m_environment supply settings and context, and
 * each may be empty.
 */
#include "app/editors/ValueEditorDispatcher.h"

#include "app/editors/ColorChooser.h"
#include "core/editors/EditorColor.h"
#include "core/editors/NumberField.h"
#include "app/editors/TBorderDlg.h"
#include "app/editors/TFilterDlg.h"
#include "app/editors/TFontDlg.h"
#include "app/editors/TNumDlg.h"
#include "app/editors/TURLDlg.h"
#include "core/settings/SettingsStore.h"

#include <QInputDialog>

// Neither pointer is owned. The colour chooser is used without a null check, so it must exist and
// outlive this object.
ValueEditorDispatcher::ValueEditorDispatcher(QWidget *parent, ColorChooser *colors, Environment environment)
    : m_parent(parent)
    , m_colors(colors)
    , m_environment(std::move(environment))
{
}

ColorNotationRule ValueEditorDispatcher::colorNotation() const
{
    // A default-constructed Settings supplies the values for whichever reader is empty.
    const Settings defaults;
    const bool rgb = m_environment.rgbColorNotation ? m_environment.rgbColorNotation() : defaults.RgbColorNotation;
    const bool keep = m_environment.keepColorNotation ? m_environment.keepColorNotation()
                                                      : defaults.KeepColorNotation;
    return {keep ? ColorNotationUse::KeepEach : ColorNotationUse::Setting,
            rgb ? FallbackNotation::Rgb : FallbackNotation::Hex};
}

std::optional<PropertyAssignment> ValueEditorDispatcher::DispatchPickerChoice(const QString &choice,
                                                                             const QString &propertyName)
{
    // The lower-case name picks and feeds the editor, while the assignment is built from the name
    // as it was given.
    const QString name = propertyName.toLower();
    const ValueEditor editor = pickerEditorFor(choice, name, m_colors->configuredKind());
    // Without a line the editor opens on its own default, and the run functions skip their
    // unchanged test, so OK on an untouched dialog still gives a value.
    std::optional<QString> line;
    if (pickerSelectsCurrentProperty(editor) && m_environment.selectCurrentProperty)
        line = m_environment.selectCurrentProperty();
    else if (editor == ValueEditor::Filter && m_environment.selectedLine)
        line = m_environment.selectedLine();

    const std::optional<QString> result = run(editor, line, name, EditPath::Picker);
    if (!result)
        return std::nullopt;
    return pickerAssignment(editor, propertyName, *result);
}

ValueEditorDispatcher::LineEdit ValueEditorDispatcher::DispatchLineEditor(const QString &choice,
                                                                        const QString &line,
                                                                        const QString &name,
                                                                        const QString &marker)
{
    ValueEditor editor = lineEditorFor(choice, name);
    // Both paths open the colour dialog the options ask for.
    if (editor == ValueEditor::StandardColor && m_colors->configuredKind() == ColorDialogKind::Advanced)
        editor = ValueEditor::AdvancedColor;
    // These are settled before any dialog opens: the caller edits the line as text, so run() meets
    // TextInput only on the picker path.
    if (editor == ValueEditor::EditValueText || editor == ValueEditor::TextInput || editor == ValueEditor::None)
        return {LineOutcome::EditAsText, QString()};
    const std::optional<QString> result = run(editor, line, name.toLower(), EditPath::Line);
    if (!result)
        return {};
    // Compared as whole lines, so a replacement that comes out identical to the old line is
    // reported as Unchanged.
    const std::optional<QString> replacement = lineReplacement(editor, name, *result, marker);
    if (!replacement || *replacement == line)
        return {};
    return {LineOutcome::Replaced, *replacement};
}

// Expects a lower-case name, which both dispatch methods pass; runColor() tests its prefix with
// case. An editor that has no dialog gives nothing.
std::optional<QString> ValueEditorDispatcher::run(ValueEditor editor, const std::optional<QString> &line,
                                                  const QString &name, EditPath path)
{
    switch (editor) {
    case ValueEditor::Number: return runNumber(line, name);
    case ValueEditor::AdvancedColor:
    case ValueEditor::StandardColor: return runColor(line, name);
    case ValueEditor::FontFamily: return runFont(line);
    case ValueEditor::Url:
    case ValueEditor::ImageUrl: return runUrl(line, editor);
    case ValueEditor::Border: return runBorder(name, line);
    case ValueEditor::TextInput: return askPropertyValue(m_parent);
    case ValueEditor::Filter: return runFilter(line, path);
    case ValueEditor::None:
    case ValueEditor::EditValueText: break;
    }
    return std::nullopt;
}

std::optional<QString> ValueEditorDispatcher::askPropertyValue(QWidget *parent)
{
    QInputDialog box(parent);
    box.setWindowTitle(QObject::tr("Property Value"));
    box.setLabelText(QObject::tr("Enter a value for this property:"));
    box.setTextValue(QString());
    box.setInputMode(QInputDialog::TextInput);
    // Cancel gives no value at all, while OK on an empty box gives an empty text; callers can tell
    // the two apart.
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

std::optional<QString> ValueEditorDispatcher::runNumber(const std::optional<QString> &line, const QString &name)
{
    // Without a line the dialog starts at 0 with unit index -1. GetCurrentNumber() otherwise
    // supplies both the number and the unit.
    const NumberAndUnit preset = line ? GetCurrentNumber(*line) : NumberAndUnit{QStringLiteral("0"), -1};
    TNumDlg dialog(m_parent, m_environment.baseFontSize ? std::optional<int>(m_environment.baseFontSize()) : std::nullopt);
    const bool accepted = dialog.Execute(preset.number, preset.unitIndex);
    // The base is the user's whatever the button: it serves the next dialog too.
    if (m_environment.keepBaseFontSize)
        m_environment.keepBaseFontSize(dialog.baseFontSize());
    // The change test applies only when a line was given; for a new property, accepting the
    // untouched 0 is a valid answer.
    if (!accepted || (line && !dialog.changed()))
        return std::nullopt;
    return ComposeNumberValue(dialog.numberText(), dialog.unitText(), unitUseFor(name));
}

std::optional<QString> ValueEditorDispatcher::runColor(const std::optional<QString> &line, const QString &name)
{
    // The dialog kind comes from the options, not from the editor, so both colour editors can
    // share this function.
    const ColorDialogKind kind = m_colors->configuredKind();
    // Stays empty when the line holds no readable colour; it decides the preset, the alpha and, at
    // the end, the notation style handed to the writer.
    std::optional<CssColor> read;
    ColorRequest request;
    if (line) {
        read = currentCssColor(*line);
        // A var() the sheet resolves opens on the colour it stands for.
        if (!read && m_environment.resolveLine) {
            if (const std::optional<QString> resolved = m_environment.resolveLine(*line))
                read = parseCssColor(*resolved);
            // A resolved text that reads as a keyword form is dropped again, so the dialog opens
            // on white rather than on that keyword's colour.
            if (read && read->style.form == CssColorForm::Keyword)
                read.reset();
        }
        // An unreadable value (calc() ...) opens on white, as before.
        request.preset = read ? read->rgb : EditorColor::White;
        request.alpha = read ? read->alpha : 1.0;
        // The alpha control appears for a notation that carries an alpha, even at 1.0, and for any
        // colour that is not fully opaque.
        request.showAlpha = read && (read->style.hasAlpha || read->alpha < 1.0);
    }
    if (m_environment.contrastAgainst)
        request.against = m_environment.contrastAgainst(name);
    request.editsBackground = name.startsWith(QLatin1String("background"));
    // The chooser fills this in, and the result is compared with it rather than with the request,
    // so an unreadable value opened on white is not overwritten by a plain OK.
    ColorChoice shown;
    const std::optional<ColorChoice> chosen = m_colors->choose(m_parent, request, kind, &shown);
    if (!chosen || (line && *chosen == shown))
        return std::nullopt;
    std::optional<CssColorStyle> style;
    if (read)
        style = read->style;
    return writeChangedColor(chosen->rgb, chosen->alpha, style, colorNotation());
}

std::optional<QString> ValueEditorDispatcher::runFont(const std::optional<QString> &line)
{
    // A missing line is treated as an empty one for the preset; only the test below still tells
    // them apart.
    const QString preset = fontPreset(line.value_or(QString()));
    TFontDlg dialog(m_parent);
    const QString result = dialog.Execute(preset);
    // Cancel and an emptied list both come back empty, and neither writes anything.
    if (line && result == preset)
        return std::nullopt;
    return result;
}

std::optional<QString> ValueEditorDispatcher::runUrl(const std::optional<QString> &line, ValueEditor editor)
{
    const QString preset = urlPreset(line.value_or(QString()));
    TURLDlg dialog(m_parent);
    // Without this reader the dialog keeps its own default name, "Untitled.css", the mark of a
    // sheet that was never saved.
    if (m_environment.documentFileName)
        dialog.setDocumentFileName(m_environment.documentFileName());
    // Execute() writes into its argument, so the dialog works on a copy and the preset remains for
    // the comparison.
    QString address = preset;
    if (!dialog.Execute(address, editor == ValueEditor::ImageUrl ? UrlTarget::Image : UrlTarget::File))
        return std::nullopt;
    if (line && address == preset)
        return std::nullopt;
    return address;
}

std::optional<QString> ValueEditorDispatcher::runBorder(const QString &name, const std::optional<QString> &line)
{
    TBorderDlg dialog(m_parent, m_colors);
    dialog.setColorNotationUse(colorNotation().use);
    // The resolved line goes to the dialog beside the preset, not in its place, so the dialog
    // receives the border as written too.
    std::optional<QString> resolved;
    if (line && m_environment.resolveLine)
        resolved = m_environment.resolveLine(*line);
    if (!dialog.Execute(name, borderPreset(line.value_or(QString()), name), resolved)
        || (line && !dialog.changed()))
        return std::nullopt;
    return dialog.value();
}

std::optional<QString> ValueEditorDispatcher::runFilter(const std::optional<QString> &line, EditPath path)
{
    TFilterDlg dialog(m_parent);
    // The look is set before Execute(), which shows the dialog and returns only once it has
    // closed.
    if (m_environment.visualThemeActive && m_environment.visualThemeActive())
        dialog.setThemedLook();
    const QString result = dialog.Execute(filterPreset(line.value_or(QString()), path));
    // The picker path may have another property's line selected: that one is no filter to keep.
    const bool filterLine = line && line->section(QLatin1Char(':'), 0, 0).trimmed().toLower() == QLatin1String("filter");
    if (filterLine && !dialog.changed())
        return std::nullopt;
    return result;
}
