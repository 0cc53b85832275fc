/*
 * Works out which category, property and value the pickers should select for a line of a rule, and
 * which line belongs to a picked property. pickersForLine chains the steps: BoxClick turns the
 * line into a category and property row, choicesFor fetches the value list for them, and
 * SelectCurrentProperty finds the line and the choice that fits it. Results are plain values in
 * which -1 or a false found means there was no match.
 */
#include "core/catalogue/PropertyPickers.h"

#include "core/catalogue/PropertyCatalogue.h"
#include "core/util/AsciiText.h"

PropertyPickers::PropertyChoices PropertyPickers::choicesFor(const QString &category,
                                                             const QString &propertyName)
{
    PropertyChoices result;
    const int header = PropertyCatalogue::CategoryHeaderIndex(category);
    if (header < 0)
        return result;
    const int line = PropertyCatalogue::FindPropertyLine(propertyName, header + 1);
    if (line < 0)
        return result;
    const QString text = PropertyCatalogue::line(line);
    result.line = line;
    result.choices = PropertyCatalogue::choices(text);
    if (text.contains(QLatin1Char('|')))
        result.descriptionText = QLatin1Char(' ') + PropertyCatalogue::description(text);
    return result;
}

int PropertyPickers::matchingChoice(const QString &propertyLine, const QStringList &choices)
{
    const QString lower = AsciiText::toLower(propertyLine);
    int match = -1;
    // Every choice is tried and the last match wins: "bolder" also contains "bold".
    for (int c = 0; c < choices.size(); ++c) {
        // The ": " ties a match to the start of the value: "border: 1px solid" does not match
        // "solid". Only the line is lowered, so choices with capitals do not match here.
        if (lower.contains(QLatin1String(": ") + choices.at(c)))
            match = c;
    }
    // A value that fits no choice falls to the last one if that opens an editor: "font-size: 13px"
    // selects a closing "Other Size..."; otherwise the result is -1.
    if (match >= 0 || choices.isEmpty() || !PropertyCatalogue::SpecialChoice(choices.last()))
        return match;

    const int last = int(choices.size()) - 1;
    if (!propertyLine.contains(QLatin1String("filter: ")))
        return last;
    static const char *const advancedFilters[] = {
        "shadow", "dropshadow", "blur", "alpha", "glow", "wave", "chroma", "mask",
        "progid:dximagetransform.microsoft.gradient",
    };
    for (const char *name : advancedFilters) {
        // "filter: blur(3px)" leads to "Advanced Filter..." where the list has it, and to the last
        // choice where it does not.
        if (lower.startsWith(QLatin1String("filter: ") + QLatin1String(name))) {
            const int advanced = int(choices.indexOf(QStringLiteral("Advanced Filter...")));
            return advanced >= 0 ? advanced : last;
        }
    }
    return last;
}

PropertyPickers::CurrentSelection PropertyPickers::SelectCurrentProperty(
    const QStringList &propertyLines, const QStringList &choices, const QString &propertyName)
{
    CurrentSelection result;
    if (propertyLines.isEmpty() || choices.isEmpty() || propertyName.isEmpty())
        return result;

    // The colon keeps "border" from matching "border-top: ...". Only the line is lowered, so
    // propertyName must already be lower case, as BoxClick returns it.
    const QString key = propertyName + QLatin1Char(':');
    result.lineAction = CurrentSelection::LineAction::Deselect;
    for (int i = 0; i < propertyLines.size(); ++i) {
        if (AsciiText::toLower(propertyLines.at(i).left(key.size())) == key) {
            result.lineAction = CurrentSelection::LineAction::Select;
            result.propertyLine = i;
            result.choice = matchingChoice(propertyLines.at(i), choices);
            break;
        }
    }
    return result;
}

PropertyPickers::LineTarget PropertyPickers::BoxClick(const QString &propertyLine)
{
    LineTarget target;
    const qsizetype colon = propertyLine.indexOf(QLatin1Char(':'));
    // Without a colon the name is empty, FindPropertyLine returns -1 and the pickers keep their
    // state.
    const QString name =
        colon < 0 ? QString() : AsciiText::toLower(AsciiText::trimmed(propertyLine.left(colon)));
    const int line = PropertyCatalogue::FindPropertyLine(name, 0);
    if (line < 0)
        return target;

    const QString category = PropertyCatalogue::CategoryOfLine(line);
    const QStringList &categories = PropertyCatalogue::categoryNames();
    for (int c = 0; c < categories.size(); ++c) {
        if (categories.at(c).compare(category, Qt::CaseInsensitive) == 0) {
            target.categoryIndex = c;
            break;
        }
    }
    if (target.categoryIndex < 0)
        return target;

    const QStringList properties = PropertyCatalogue::CategoryProperties(category);
    for (int p = 0; p < properties.size(); ++p) {
        if (properties.at(p).compare(name, Qt::CaseInsensitive) == 0) {
            target.propertyIndex = p;
            break;
        }
    }
    // Set last, so found guarantees a valid categoryIndex, which pickersForLine uses without a
    // check.
    target.found = true;
    target.propertyName = name;
    return target;
}

PropertyPickers::PickerState PropertyPickers::pickersForLine(const QStringList &propertyLines,
                                                             int clickedLine)
{
    PickerState state;
    if (clickedLine < 0 || clickedLine >= propertyLines.size())
        return state;
    const LineTarget target = BoxClick(propertyLines.at(clickedLine));
    if (!target.found)
        return state;
    state.found = true;
    state.categoryIndex = target.categoryIndex;
    state.propertyIndex = target.propertyIndex;
    const QString category = PropertyCatalogue::categoryNames().at(target.categoryIndex);
    state.values = choicesFor(category, target.propertyName);
    state.selection = SelectCurrentProperty(propertyLines, state.values.choices, target.propertyName);
    return state;
}

PropertyPickers::Widths PropertyPickers::Panel2Resize(int panelWidth)
{
    Widths w;
    w.categories = panelWidth / 3;
    w.properties = panelWidth / 3;
    // The remainder of the division goes to the values: 100 splits into 33, 33 and 34.
    w.values = panelWidth - w.categories - w.properties;
    return w;
}
