#pragma once

#include <QString>
#include <QStringList>

// What the category, property and value pickers show and select, worked out
// without widgets; the main window applies the results to its three lists.
class PropertyPickers
{
public:
    // What the value list and the description bar show for a property picked in a category.
    struct PropertyChoices
    {
        int line = -1;           // catalogue line used; -1 when nothing is found
        QStringList choices;     // the value list, in catalogue order
        QString descriptionText; // the bar's text: " " + description
    };
    // LB2Click: the search starts after the category's header and runs to the end
    // of the catalogue, so a name listed twice resolves to its own category's line.
    static PropertyChoices choicesFor(const QString &category, const QString &propertyName);

    // SelectCurrentProperty, given the property list's lines and the value list.
    struct CurrentSelection
    {
        enum class LineAction {
            Keep,       // nothing to do: no lines, no choices or no property
            Deselect,   // the rule has no line of that property
            Select,     // select propertyLine
        };
        LineAction lineAction = LineAction::Keep;
        int propertyLine = -1;
        int choice = -1; // choice to select; -1 leaves the value list's selection alone
    };
    static CurrentSelection SelectCurrentProperty(const QStringList &propertyLines,
                                                  const QStringList &choices,
                                                  const QString &propertyName);

    // Which choice matches one property line; -1 when none does.
    static int matchingChoice(const QString &propertyLine, const QStringList &choices);

    // BoxClick: where a clicked property line leads in the pickers.
    struct LineTarget
    {
        bool found = false;    // false: the pickers keep their state
        int categoryIndex = -1; // row in categoryNames()
        int propertyIndex = -1; // row in CategoryProperties(category)
        QString propertyName;
    };
    static LineTarget BoxClick(const QString &propertyLine);

    // Everything a click on a property line leads to: BoxClick, then LB2Click and
    // SelectCurrentProperty for the category and property it found.
    struct PickerState
    {
        bool found = false; // false: the pickers keep their state
        int categoryIndex = -1;
        int propertyIndex = -1;
        PropertyChoices values;
        CurrentSelection selection;
    };
    static PickerState pickersForLine(const QStringList &propertyLines, int clickedLine);

    // Panel2Resize: the category and property lists get a third each, the value list the rest.
    struct Widths
    {
        int categories = 0;
        int properties = 0;
        int values = 0;
    };
    static Widths Panel2Resize(int panelWidth);
};
