#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The built-in vocabulary of style properties: line 0 empty, then thirteen
// "[Category]" headers each followed by its lines "name|choice|...|description".
// Read only; every lookup is a pure function of the fixed lines.
class PropertyCatalogue
{
public:
    static const QStringList &lines();
    static int lineCount() { return int(lines().size()); }
    static QString line(int index);

    // The thirteen category names, in the order of the category list.
    static const QStringList &categoryNames();

    // First line at or after start beginning with name + "|" (case-sensitive), or -1.
    static int FindPropertyLine(const QString &name, int start = 0);
    // Line "[" + category + "]", compared ignoring ASCII case, or -1.
    static int CategoryHeaderIndex(QStringView category);
    // The header above a line with its first "[" and first "]" removed; empty when none.
    static QString CategoryOfLine(int index);
    // Names of the category's properties in catalogue order; empty for an unknown category.
    static QStringList CategoryProperties(QStringView category);

    // Splitting a line: field 1 the name, the last field the description,
    // everything between the choices (empty when the line has fewer than 3 fields).
    static QString propertyName(const QString &line);
    static QStringList choices(const QString &line);
    // The choices of a catalogue line, split once; empty for an index out of range.
    static const QStringList &choicesOfLine(int index);
    static QString description(const QString &line);

    // A choice that opens an editor rather than being inserted as it stands.
    static bool SpecialChoice(QStringView choice);
    // A special choice that opens the numeric value dialog.
    static bool NumericChoiceGroup(QStringView choice);
};
