/*
 * Carries out the selector list's commands on a StyleDocument, working on its current rule or on a
 * target index. Apart from appendSelector, a command checks its arguments first and returns false
 * before it opens an EditScope, so a refusal changes nothing. The rules lie in one flat list in
 * which depth gives the nesting and a block's items follow it directly. The block commands
 * therefore work on index ranges that end at SheetTree::subtreeEnd, and adjust depth as items go
 * in or out of a block.
 */
#include "core/commands/SelectorCommands.h"

#include "core/sheet/SheetTree.h"
#include "core/sheet/StyleDocument.h"

#include <QCoreApplication>

namespace SelectorCommands {

void appendSelector(StyleDocument &document, const QString &selector)
{
    // The scope object is not used again, but it lives until the function returns, so the changes
    // below all fall inside it.
    const StyleDocument::EditScope step(document, QCoreApplication::translate("SelectorCommands", "New Selector"));
    // The count before the insertion is the index the new rule will have: with 3 rules it becomes
    // rule 3.
    const int index = document.ruleCount();
    document.insertRule(index, SelectorRule::makeRule(selector));
    document.setCurrentRule(index);
    document.commitEdit();
}

bool renameCurrentSelector(StyleDocument &document, const QString &selector)
{
    const int current = document.currentRule();
    // Entries after a nested rule have no selector of their own to rename.
    if (current < 0 || document.rule(current).isVerbatim() || document.rule(current).isDeclarations())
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
    // The following rule has moved up into the freed index. After deleting rule 2 of 0 to 2 the
    // count is 2, so nothing is selected.
    document.setCurrentRule(current < document.ruleCount() ? current : -1);
    document.commitEdit();
    return true;
}

// Dragging rule 1 onto 4 ends at 4, since the rules between move up by one; dragging 4 onto 1 ends
// at 2. Equal indexes would give target + 1, a real move, so the caller must rule them out.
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
    // The destination is the index after the move, which is why the same number selects the rule
    // again below.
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
    // Only the name is lower-cased: "Color: Red" gives "color" and "Red". Later colons stay in the
    // value.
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
        // Works on a copy of the entries, which goes back to the document as a whole once it is
        // changed.
        QList<PropertyEntry> entries = document.rule(target).entries;
        // A match is replaced where it stands, so the order of the entries holds; a later entry of
        // the same name stays as it is.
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

// ---- blocks

namespace {

// Tells an at-rule block by its selector alone, so one without any items counts too.
bool isAtRuleBlock(const QList<SelectorRule> &items, qsizetype i)
{
    const SelectorRule &rule = items.at(i);
    return rule.kind == RuleKind::Rule && rule.selector.startsWith(QLatin1Char('@'));
}

// Replaces the items from at to the end of its subtree by items, each recorded.
void replaceSubtree(StyleDocument &document, int at, const QList<SelectorRule> &items)
{
    const int end = int(SheetTree::subtreeEnd(document.sheet().rules, at));
    document.setCurrentRule(-1); // commits the property lines first
    // Removes from the back, so that the indexes still to be removed stay valid.
    for (int k = end - 1; k >= at; --k)
        document.removeRule(k);
    // The items must be a list of the caller's own, since the document's rules have just been
    // removed.
    for (qsizetype k = 0; k < items.size(); ++k)
        document.insertRule(at + int(k), items.at(k));
}

} // namespace

bool newRuleInside(StyleDocument &document, const QString &selector)
{
    const int current = document.currentRule();
    if (current < 0)
        return false;
    const QList<SelectorRule> &items = document.sheet().rules;
    // The new rule goes into the current item if that can hold it, otherwise into its parent, next
    // to the current item. An empty "@media" block takes the rule inside.
    qsizetype block = current;
    if (!SheetTree::hasChildren(items, current) && !isAtRuleBlock(items, current))
        block = SheetTree::parentOf(items, current);
    const StyleDocument::EditScope step(document, QCoreApplication::translate("SelectorCommands", "New Rule Inside"));
    SelectorRule rule = SelectorRule::makeRule(selector);
    int index = document.ruleCount();
    if (block >= 0) {
        // The end of the subtree lies one past its last item, so the rule becomes the last child:
        // a block at index 2 and depth 0 with items 3 and 4 gets it at index 5, depth 1.
        index = int(SheetTree::subtreeEnd(items, block));
        rule.depth = items.at(block).depth + 1;
    }
    document.insertRule(index, rule);
    document.setCurrentRule(index);
    document.commitEdit();
    return true;
}

QString wrapKeyword(WrapKind kind)
{
    switch (kind) {
    case WrapKind::Media:
        return QStringLiteral("@media");
    case WrapKind::Supports:
        return QStringLiteral("@supports");
    case WrapKind::Layer:
        return QStringLiteral("@layer");
    case WrapKind::Container:
        return QStringLiteral("@container");
    }
    return {};
}

// Scans the text once for quotes, parentheses and forbidden characters, then applies the rules of
// the kind. The first problem found is the one returned.
QString wrapPreludeProblem(WrapKind kind, const QString &prelude)
{
    const QString text = prelude.trimmed();
    qsizetype depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Skips the escaped character too, inside and outside quotes, so \" neither opens nor
        // closes a string.
        if (c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        // Inside quotes only the same quote mark counts; parentheses, braces and semicolons are
        // plain text there.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        // A negative depth is reported at once, because a text such as ")(" would come out even at
        // the end.
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            quote = c;
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth < 0)
            return QCoreApplication::translate("SelectorCommands", "A \")\" closes no parenthesis.");
        else if (c == QLatin1Char('{') || c == QLatin1Char('}') || c == QLatin1Char(';'))
            return QCoreApplication::translate("SelectorCommands", "The condition may not hold \"%1\".").arg(c);
    }
    // Tested before the parentheses, as an open quote hides the ones after it: ("a) is reported
    // for its quote.
    if (!quote.isNull())
        return QCoreApplication::translate("SelectorCommands", "A quote is not closed.");
    if (depth > 0)
        return QCoreApplication::translate("SelectorCommands", "A parenthesis is not closed.");
    switch (kind) {
    case WrapKind::Media:
        return {};
    case WrapKind::Supports:
        // An empty condition is refused here as well, since it has none of these beginnings.
        if (!text.startsWith(QLatin1Char('(')) && !text.startsWith(QLatin1String("not"), Qt::CaseInsensitive)
            && !text.startsWith(QLatin1String("selector("), Qt::CaseInsensitive))
            return QCoreApplication::translate("SelectorCommands",
                                               "Write the condition in parentheses, for example (display: grid).");
        return {};
    case WrapKind::Layer:
        // Empty text passes, as the loop does not run. Spaces and commas are refused, so "base,
        // reset" fails.
        for (const QChar c : text) {
            if (!(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('.')))
                return QCoreApplication::translate("SelectorCommands",
                                                   "A layer is named by one name, for example utilities or base.reset.");
        }
        return {};
    case WrapKind::Container:
        if (text.isEmpty())
            return QCoreApplication::translate("SelectorCommands",
                                               "Write a condition, for example (min-width: 400px).");
        return {};
    }
    return {};
}

bool wrapCurrentRule(StyleDocument &document, WrapKind kind, const QString &prelude)
{
    const int current = document.currentRule();
    if (current < 0 || !wrapPreludeProblem(kind, prelude).isEmpty())
        return false;
    const QList<SelectorRule> &items = document.sheet().rules;
    // Entries after a nested rule have no selector of their own and cannot be wrapped.
    if (items.at(current).isDeclarations())
        return false;
    const StyleDocument::EditScope step(document, QCoreApplication::translate("SelectorCommands", "Wrap in At-Rule"));
    // Commits the property lines before the items are copied, so that the copies hold them; the
    // list is read again afterwards.
    document.setCurrentRule(-1);
    const QList<SelectorRule> &committed = document.sheet().rules;
    const qsizetype end = SheetTree::subtreeEnd(committed, current);
    const QString condition = prelude.trimmed();
    SelectorRule block = SelectorRule::makeRule(
        condition.isEmpty() ? wrapKeyword(kind) : wrapKeyword(kind) + QLatin1Char(' ') + condition);
    // The block takes the item's depth and the copies go one deeper, which keeps their nesting:
    // depths 1, 2 become 1, 2, 3 with the block in front.
    block.depth = committed.at(current).depth;
    QList<SelectorRule> wrapped{block};
    for (qsizetype k = current; k < end; ++k) {
        SelectorRule item = committed.at(k);
        ++item.depth;
        wrapped.append(item);
    }
    replaceSubtree(document, current, wrapped);
    // The block now stands at the old index, with the wrapped item right after it.
    document.setCurrentRule(current + 1);
    document.commitEdit();
    return true;
}

bool unwrapCurrentBlock(StyleDocument &document)
{
    const int current = document.currentRule();
    if (current < 0)
        return false;
    const QList<SelectorRule> &items = document.sheet().rules;
    if (!isAtRuleBlock(items, current) || !SheetTree::hasChildren(items, current))
        return false;
    const qsizetype end = SheetTree::subtreeEnd(items, current);
    const qint32 depth = items.at(current).depth;
    // Collects the children in a local list, so a refusal halfway leaves the document untouched.
    QList<SelectorRule> children;
    for (qsizetype k = current + 1; k < end; ++k) {
        SelectorRule item = items.at(k);
        // Entries belong to a style rule: at the top they would belong to none.
        if (item.isDeclarations() && item.depth == depth + 1 && depth == 0)
            return false;
        // Direct children land on the block's own depth, and deeper items keep their distance to
        // them.
        --item.depth;
        children.append(item);
    }
    // The block's own entries (a descriptor block's) would be lost with it.
    if (!items.at(current).entries.isEmpty())
        return false;
    const StyleDocument::EditScope step(document, QCoreApplication::translate("SelectorCommands", "Unwrap"));
    replaceSubtree(document, current, children);
    // The first child has taken the block's index. With the block at 3 and children at 4 and 5,
    // these are now 3 and 4.
    document.setCurrentRule(current);
    document.commitEdit();
    return true;
}

} // namespace SelectorCommands
