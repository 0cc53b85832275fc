/*
 * Decides which editor a special choice opens, what text that editor starts from and what its
 * result writes back. There are two paths: the picker path goes from pickerEditorFor to
 * pickerAssignment, the line path from lineEditorChoice and lineEditorFor to lineReplacement. They
 * differ on purpose in several cases, so a change to one should be checked against the other. Only
 * the line path carries the importance marker: it is taken off for the presets and put back by
 * lineReplacement.
 */
#include "core/editors/SpecialChoiceDispatch.h"

#include "core/catalogue/PropertyCatalogue.h"
#include "core/css/Importance.h"
#include "core/editors/UrlValue.h"

namespace {

bool isColorChoice(const QString &choice)
{
    return choice == QLatin1String("Color...") || choice == QLatin1String("Other Color...");
}

// Ignores case and removes one occurrence only, so a later repeat inside the value survives. Text
// without the piece comes back unchanged.
QString withFirstRemoved(const QString &text, const QString &piece)
{
    QString result = text;
    const int at = result.indexOf(piece, 0, Qt::CaseInsensitive);
    if (at >= 0)
        result.remove(at, piece.size());
    return result;
}

} // namespace

ValueEditor pickerEditorFor(const QString &choice, const QString &name, ColorDialogKind colorDialog)
{
    if (PropertyCatalogue::NumericChoiceGroup(choice))
        return ValueEditor::Number;
    if (isColorChoice(choice))
        return colorDialog == ColorDialogKind::Advanced ? ValueEditor::AdvancedColor
                                                        : ValueEditor::StandardColor;
    if (choice == QLatin1String("Other Font..."))
        return ValueEditor::FontFamily;
    if (choice == QLatin1String("Image..."))
        return ValueEditor::ImageUrl;
    if (choice == QLatin1String("URL...") || choice == QLatin1String("Other Cursor..."))
        return ValueEditor::Url;
    // Must come before the general "Value..." test below, which would otherwise send border
    // shorthands to the plain text input.
    if (choice == QLatin1String("Value...") && isBorderShorthand(name))
        return ValueEditor::Border;
    if (choice == QLatin1String("Value...") || choice == QLatin1String("Other Position...")
        || choice == QLatin1String("Other Filter..."))
        return ValueEditor::TextInput;
    if (choice == QLatin1String("Advanced Filter..."))
        return ValueEditor::Filter;
    return ValueEditor::None;
}

bool pickerSelectsCurrentProperty(ValueEditor editor)
{
    switch (editor) {
    case ValueEditor::Number:
    case ValueEditor::AdvancedColor:
    case ValueEditor::StandardColor:
    case ValueEditor::FontFamily:
    case ValueEditor::Url:
    case ValueEditor::ImageUrl:
    case ValueEditor::Border:
        return true;
    // An editor added to the enum lands here without a warning, so it starts without the
    // property's line being selected until it is listed above.
    default:
        return false;
    }
}

ValueEditor lineEditorFor(const QString &choice, const QString &name)
{
    if (PropertyCatalogue::NumericChoiceGroup(choice))
        return ValueEditor::Number;
    // Whatever the colour setting says, a line is edited in the standard dialog.
    if (isColorChoice(choice))
        return ValueEditor::StandardColor;
    if (choice == QLatin1String("Other Font..."))
        return ValueEditor::FontFamily;
    if (choice == QLatin1String("Image..."))
        return ValueEditor::ImageUrl;
    if (choice == QLatin1String("URL..."))
        return ValueEditor::Url;
    if (choice == QLatin1String("Value...") && isBorderShorthand(name))
        return ValueEditor::Border;
    if (choice == QLatin1String("Advanced Filter..."))
        return ValueEditor::Filter;
    // Choices such as "Other Position..." and a "Value..." outside the border shorthands end here,
    // where the picker path would open a text input instead.
    return ValueEditor::EditValueText;
}

LineEditorChoice lineEditorChoice(const QString &line, const QString &selectedChoice)
{
    LineEditorChoice result;
    result.marker = importanceMarkerOf(line);
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    const QString written = line.left(colon).trimmed();
    // The colon is required because left(-1) returns the whole line, so a bare "--brand" would
    // otherwise pass for a complete declaration.
    if (colon >= 0 && written.startsWith(QLatin1String("--"))) {
        result.name = written;
        const std::optional<CssColor> color = currentCssColor(line);
        // A colour written as a keyword gets no choice, since a custom property holding "red" may
        // be meant as an ordinary word; the line is then edited as text.
        if (color && color->style.form != CssColorForm::Keyword)
            result.choice = QStringLiteral("Color...");
        return result;
    }

    QString low = line.toLower();
    if (!result.marker.isEmpty())
        low = RemoveImportant(low);
    const qsizetype lowColon = low.indexOf(QLatin1Char(':'));
    result.name = (lowColon < 0 ? low : low.left(lowColon)).trimmed().toLower();
    const int n = PropertyCatalogue::FindPropertyLine(result.name, 0);
    // An unknown property still returns its name and marker; only the choice stays empty.
    if (n < 0)
        return result;
    const QString catalogueLine = PropertyCatalogue::line(n);
    const QStringList fields = catalogueLine.split(QLatin1Char('|'));
    const qsizetype k = fields.size();
    const QLatin1String dots("...");
    // The size check keeps both at(1) and at(k - 2) in range. These two fields are the only places
    // looked at for a special choice, and the first one wins when both hold dots.
    if (k < 2 || (!fields.at(1).contains(dots) && !fields.at(k - 2).contains(dots)))
        return result;
    result.choice = fields.at(1).contains(dots) ? fields.at(1) : fields.at(k - 2);
    const QLatin1String advanced("Advanced Filter...");
    // The catalogue line must offer the advanced filter too, so a selection left over from another
    // property cannot impose it.
    if (selectedChoice == advanced && catalogueLine.contains(advanced))
        result.choice = advanced;
    return result;
}

QString fontPreset(const QString &line)
{
    if (!line.toLower().contains(QLatin1String("font-family")))
        return QString();
    return RemoveImportant(withFirstRemoved(line, QStringLiteral("font-family:")).trimmed());
}

QString urlPreset(const QString &line)
{
    // Read from the line as written: the address may hold "!" and "important" itself.
    return readUrlAddress(line);
}

QString borderPreset(const QString &line, const QString &name)
{
    // The piece includes the colon and one space, the same form the write functions below produce:
    // "border: 1px solid red" gives "1px solid red".
    return RemoveImportant(withFirstRemoved(line, name + QStringLiteral(": "))).trimmed();
}

QString filterPreset(const QString &line, EditPath path)
{
    // On the line path lineReplacement appends the marker again, so leaving it in the preset would
    // write it twice. Neither path removes the property name here.
    return path == EditPath::Line ? RemoveImportant(line) : line;
}

std::optional<PropertyAssignment> pickerAssignment(ValueEditor editor, const QString &name,
                                                   const QString &result)
{
    const QString prefix = name + QStringLiteral(": ");
    switch (editor) {
    case ValueEditor::Number:
    case ValueEditor::AdvancedColor:
    case ValueEditor::StandardColor:
    case ValueEditor::Border:
        // These editors write even an empty result, while the cases below treat empty as nothing
        // to write.
        return PropertyAssignment{prefix, result};
    case ValueEditor::FontFamily:
    case ValueEditor::TextInput:
        if (result.isEmpty())
            return std::nullopt;
        return PropertyAssignment{prefix, result};
    case ValueEditor::Url:
    case ValueEditor::ImageUrl:
        if (result.isEmpty())
            return std::nullopt;
        return PropertyAssignment{prefix, composeUrlValue(result)};
    case ValueEditor::Filter:
        if (result.isEmpty())
            return std::nullopt;
        // The prefix is fixed, whatever property name was passed in.
        return PropertyAssignment{QStringLiteral("filter: "), result};
    case ValueEditor::None:
    case ValueEditor::EditValueText:
        break;
    }
    return std::nullopt;
}

std::optional<QString> lineReplacement(ValueEditor editor, const QString &name, const QString &result,
                                       const QString &marker)
{
    // Custom property names are case-sensitive in CSS, so only the other names are lowered.
    const bool custom = name.startsWith(QLatin1String("--"));
    const QString prefix = (custom ? name : name.toLower()) + QStringLiteral(": ");
    switch (editor) {
    case ValueEditor::Number:
    case ValueEditor::AdvancedColor:
    case ValueEditor::StandardColor:
    case ValueEditor::Border:
        return prefix + result + marker;
    case ValueEditor::Url:
    case ValueEditor::ImageUrl:
        // Unlike the picker path, an empty address is still written here, as url('').
        return prefix + composeUrlValue(result) + marker;
    case ValueEditor::FontFamily:
    case ValueEditor::Filter:
        if (result.isEmpty())
            return std::nullopt;
        return prefix + result + marker;
    case ValueEditor::TextInput:
    case ValueEditor::None:
    case ValueEditor::EditValueText:
        break;
    }
    return std::nullopt;
}
