#include "core/commands/SelectorCommands.h"

#include "core/sheet/StyleDocument.h"

#include <QCoreApplication>

namespace SelectorCommands {

void appendSelector(StyleDocument &document, const QString &selector)
{
    const StyleDocument::EditScope step(document, QCoreApplication::translate("SelectorCommands", "New Selector"));
    const int index = document.ruleCount();
    document.insertRule(index, SelectorRule::makeRule(selector));
    document.setCurrentRule(index);
    document.commitEdit();
}

bool renameCurrentSelector(StyleDocument &document, const QString &selector)
{
    const int current = document.currentRule();
    if (current < 0 || document.rule(current).isVerbatim())
        return false;
    const StyleDocument::EditScope step(document, QCoreApplication::translate("SelectorCommands", "Rename Selector"));
    document.renameRule(current, selector);
    document.commitEdit();
    return true;
}

bool deleteCurrentSelector(StyleDocument &document)
{
    const int current = document.currentRule();
    if (current < 0)
        return false;
    const StyleDocument::EditScope step(document, QCoreApplication::translate("SelectorCommands", "Delete Selector"));
    document.removeRule(current);
    document.setCurrentRule(current < document.ruleCount() ? current : -1);
    document.commitEdit();
    return true;
}

int reorderDestination(int dragged, int target)
{
    // Inserting a copy below the target and then removing the original shifts the
    // copy up by one exactly when the original stood above the target.
    return dragged < target ? target : target + 1;
}

bool dropSelectorOn(StyleDocument &document, int target)
{
    const int dragged = document.currentRule();
    if (dragged < 0 || target < 0 || target >= document.ruleCount() || target == dragged)
        return false;
    const int destination = reorderDestination(dragged, target);
    const StyleDocument::EditScope step(document, QCoreApplication::translate("SelectorCommands", "Move Selector"));
    // Leaving the selection commits the property lines, so no edit is lost.
    document.setCurrentRule(-1);
    document.moveRule(dragged, destination);
    document.setCurrentRule(destination);
    document.flushEdit();
    return true;
}

DraggedProperty draggedProperty(const QString &line)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {QString(), line.trimmed()};
    return {line.left(colon).toLower().trimmed(), line.mid(colon + 1).trimmed()};
}

bool dropPropertyOn(StyleDocument &document, const QString &line, int target)
{
    if (target < 0 || target >= document.ruleCount() || document.rule(target).isVerbatim())
        return false;
    const StyleDocument::EditScope step(document, QCoreApplication::translate("SelectorCommands", "Drag Property"));
    if (target != document.currentRule()) {
        const DraggedProperty property = draggedProperty(line);
        const PropertyEntry entry = PropertyEntry::fromNameValue(property.name, property.value);
        QList<PropertyEntry> entries = document.rule(target).entries;
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const PropertyEntry &e) { return e.name() == property.name; });
        if (it != entries.end())
            *it = entry;
        else
            entries.append(entry);
        document.setRuleEntries(target, entries);
    }
    document.commitEdit();
    return true;
}

} // namespace SelectorCommands
