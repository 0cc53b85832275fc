#include "editors/ValueEditorDispatcher.h"

#include "editors/ColorChooser.h"
#include "editors/NumberField.h"
#include "editors/TBorderDlg.h"
#include "editors/TFilterDlg.h"
#include "editors/TFontDlg.h"
#include "editors/TNumDlg.h"
#include "editors/TURLDlg.h"
#include "settings/SettingsStore.h"

#include <QInputDialog>

ValueEditorDispatcher::ValueEditorDispatcher(QWidget *parent, ColorChooser *colors, Environment environment)
    : m_parent(parent)
    , m_colors(colors)
    , m_environment(std::move(environment))
{
}

ColorNotation ValueEditorDispatcher::notation() const
{
    const bool rgb = m_environment.rgbColorNotation ? m_environment.rgbColorNotation()
                                                    : appSettings().RgbColorNotation;
    return rgb ? ColorNotation::Rgb : ColorNotation::Hex;
}

std::optional<PropertyAssignment> ValueEditorDispatcher::DispatchPickerChoice(const QString &choice,
                                                                             const QString &propertyName)
{
    const QString name = propertyName.toLower();
    const ValueEditor editor = pickerEditorFor(choice, name, m_colors->configuredKind());
    std::optional<QString> line;
    if (pickerSelectsCurrentProperty(editor) && m_environment.selectCurrentProperty)
        line = m_environment.selectCurrentProperty();
    else if (editor == ValueEditor::Filter && m_environment.selectedLine)
        line = m_environment.selectedLine();
    const QString current = line.value_or(QString());

    std::optional<QString> result;
    switch (editor) {
    case ValueEditor::Number: result = runNumber(line, name); break;
    case ValueEditor::AdvancedColor:
    case ValueEditor::StandardColor:
        result = runColor(line, editor == ValueEditor::AdvancedColor ? ColorDialogKind::Advanced
                                                                     : ColorDialogKind::Standard);
        break;
    case ValueEditor::FontFamily: result = runFont(fontPreset(current)); break;
    case ValueEditor::Url:
    case ValueEditor::ImageUrl: result = runUrl(urlPreset(current), editor); break;
    case ValueEditor::Border: result = runBorder(name, borderPreset(current, name)); break;
    case ValueEditor::TextInput: result = askPropertyValue(m_parent); break;
    case ValueEditor::Filter: result = runFilter(filterPreset(current, EditPath::Picker)); break;
    case ValueEditor::None:
    case ValueEditor::EditValueText: break;
    }
    if (!result)
        return std::nullopt;
    return pickerAssignment(editor, propertyName, *result);
}

ValueEditorDispatcher::LineEdit ValueEditorDispatcher::DispatchLineEditor(const QString &choice,
                                                                        const QString &line,
                                                                        const QString &name,
                                                                        const QString &marker)
{
    const ValueEditor editor = lineEditorFor(choice, name);
    std::optional<QString> result;
    switch (editor) {
    case ValueEditor::Number: result = runNumber(line, name); break;
    case ValueEditor::AdvancedColor:
    case ValueEditor::StandardColor: result = runColor(line, ColorDialogKind::Standard); break;
    case ValueEditor::FontFamily: result = runFont(fontPreset(line)); break;
    case ValueEditor::Url:
    case ValueEditor::ImageUrl: result = runUrl(urlPreset(line), editor); break;
    case ValueEditor::Border: result = runBorder(name, borderPreset(line, name)); break;
    case ValueEditor::Filter: result = runFilter(filterPreset(line, EditPath::Line)); break;
    case ValueEditor::EditValueText:
    case ValueEditor::TextInput:
    case ValueEditor::None: return {LineOutcome::EditAsText, QString()};
    }
    if (!result)
        return {};
    const std::optional<QString> replacement = lineReplacement(editor, name, *result, marker);
    if (!replacement)
        return {};
    return {LineOutcome::Replaced, *replacement};
}

std::optional<QString> ValueEditorDispatcher::askPropertyValue(QWidget *parent)
{
    QInputDialog box(parent);
    box.setWindowTitle(QObject::tr("Property Value"));
    box.setLabelText(QObject::tr("Enter a value for this property:"));
    box.setTextValue(QString());
    box.setInputMode(QInputDialog::TextInput);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

std::optional<QString> ValueEditorDispatcher::runNumber(const std::optional<QString> &line, const QString &name)
{
    const NumberAndUnit preset = line ? GetCurrentNumber(*line) : NumberAndUnit{QStringLiteral("0"), -1};
    TNumDlg dialog(m_parent);
    if (!dialog.Execute(preset.number, preset.unitIndex))
        return std::nullopt;
    return ComposeNumberValue(dialog.numberText(), dialog.unitText(), unitUseFor(name));
}

std::optional<QString> ValueEditorDispatcher::runColor(const std::optional<QString> &line, ColorDialogKind kind)
{
    std::optional<quint32> preset;
    if (line)
        preset = GetCurrentColor(*line);
    const std::optional<quint32> chosen = m_colors->choose(m_parent, preset, kind);
    if (!chosen)
        return std::nullopt;
    return composeColorText(*chosen, notation());
}

std::optional<QString> ValueEditorDispatcher::runFont(const QString &preset)
{
    TFontDlg dialog(m_parent);
    const QString result = dialog.Execute(preset);
    // Cancel and an emptied list both come back empty, and neither writes anything.
    return result;
}

std::optional<QString> ValueEditorDispatcher::runUrl(const QString &preset, ValueEditor editor)
{
    TURLDlg dialog(m_parent);
    if (m_environment.documentFileName)
        dialog.setDocumentFileName(m_environment.documentFileName());
    QString address = preset;
    if (!dialog.Execute(address, editor == ValueEditor::ImageUrl ? UrlTarget::Image : UrlTarget::File))
        return std::nullopt;
    return address;
}

std::optional<QString> ValueEditorDispatcher::runBorder(const QString &name, const QString &preset)
{
    TBorderDlg dialog(m_parent, m_colors);
    if (!dialog.Execute(name, preset))
        return std::nullopt;
    return dialog.value();
}

std::optional<QString> ValueEditorDispatcher::runFilter(const QString &preset)
{
    TFilterDlg dialog(m_parent);
    if (m_environment.visualThemeActive && m_environment.visualThemeActive())
        dialog.setThemedLook();
    return dialog.Execute(preset);
}
