#include "core/sheet/SheetTree.h"

namespace SheetTree {

qsizetype subtreeEnd(const QList<SelectorRule> &items, qsizetype i)
{
    const qint32 depth = items.at(i).depth;
    qsizetype end = i + 1;
    while (end < items.size() && items.at(end).depth > depth)
        ++end;
    return end;
}

qsizetype parentOf(const QList<SelectorRule> &items, qsizetype i)
{
    const qint32 depth = items.at(i).depth;
    if (depth == 0)
        return -1;
    for (qsizetype k = i - 1; k >= 0; --k) {
        if (items.at(k).depth < depth)
            return k;
    }
    return -1;
}

std::vector<qsizetype> parents(const QList<SelectorRule> &items)
{
    std::vector<qsizetype> parent(size_t(items.size()), -1);
    std::vector<qsizetype> open; // the enclosing blocks of the item being looked at
    for (qsizetype i = 0; i < items.size(); ++i) {
        const qint32 depth = items.at(i).depth;
        while (!open.empty() && items.at(open.back()).depth >= depth)
            open.pop_back();
        parent[size_t(i)] = open.empty() ? -1 : open.back();
        open.push_back(i);
    }
    return parent;
}

std::vector<qsizetype> ancestors(const QList<SelectorRule> &items, qsizetype i)
{
    std::vector<qsizetype> chain;
    qint32 depth = items.at(i).depth;
    for (qsizetype k = i - 1; k >= 0 && depth > 0; --k) {
        if (items.at(k).depth < depth) {
            chain.push_back(k);
            depth = items.at(k).depth;
        }
    }
    return {chain.rbegin(), chain.rend()};
}

bool isWellFormed(const QList<SelectorRule> &items)
{
    qint32 before = -1;
    for (const SelectorRule &item : items) {
        if (item.depth < 0 || item.depth > before + 1)
            return false;
        before = item.depth;
    }
    return true;
}

} // namespace SheetTree

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
        || c == QLatin1Char('\f');
}

// Past the string that starts at i (its quote), or the end of the text when it is left open.
qsizetype pastString(QStringView text, qsizetype i)
{
    const QChar quote = text.at(i);
    for (++i; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\'))
            ++i;
        else if (text.at(i) == quote)
            return i + 1;
    }
    return text.size();
}

// Past the attribute selector that starts at i (its "["), strings inside it skipped.
qsizetype pastBracket(QStringView text, qsizetype i)
{
    for (++i; i < text.size();) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(']'))
            return i + 1;
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            i = pastString(text, i);
        else
            i += c == QLatin1Char('\\') ? 2 : 1;
    }
    return text.size();
}

// Walks a selector's text, calling at(i, depth) for each character outside strings,
// attribute brackets and escapes; depth counts the parentheses open around it.
template<typename At>
void walkSelector(QStringView text, At at)
{
    int depth = 0;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            i = pastString(text, i);
            continue;
        }
        if (c == QLatin1Char('[')) {
            i = pastBracket(text, i);
            continue;
        }
        if (c == QLatin1Char('\\')) {
            i += 2;
            continue;
        }
        if (c == QLatin1Char(')') && depth > 0)
            --depth;
        at(i, depth);
        if (c == QLatin1Char('('))
            ++depth;
        ++i;
    }
}

// A selector that is one compound selector: "&" can stand for it as its text.
bool isCompound(QStringView selector)
{
    bool compound = true;
    walkSelector(selector, [&](qsizetype i, int depth) {
        const QChar c = selector.at(i);
        if (depth == 0 && (isBlank(c) || c == QLatin1Char('>') || c == QLatin1Char('+') || c == QLatin1Char('~')))
            compound = false;
    });
    return compound;
}

// The selector of a style rule nested in one whose selector is parent; empty when the
// result would pass limit characters.
QString nestedSelector(QStringView selector, const QString &parent, qsizetype limit)
{
    const QStringList parentParts = SheetTree::splitSelectorList(parent);
    const bool list = parentParts.size() > 1;
    const QString wrapped = QLatin1String(":is(") + parent + QLatin1Char(')');
    const bool compound = !list && isCompound(parent);
    const QStringList parts = SheetTree::splitSelectorList(selector);
    QString out;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        const QString &part = parts.at(k);
        if (k > 0)
            out += QLatin1String(", ");
        if (part.isEmpty())
            continue;
        qsizetype copied = 0;
        bool nesting = false;
        walkSelector(part, [&](qsizetype i, int) {
            if (part.at(i) != QLatin1Char('&') || out.size() > limit)
                return;
            out += QStringView(part).mid(copied, i - copied);
            // The text stands for "&" where nothing before it could join the parent's
            // last compound to something else: at the start, or for a compound parent.
            out += list || !(compound || i == 0) ? wrapped : parent;
            copied = i + 1;
            nesting = true;
        });
        if (!nesting) {
            out += list ? wrapped : parent;
            out += QLatin1Char(' ');
        }
        out += QStringView(part).mid(copied);
        if (out.size() > limit)
            return QString();
    }
    return out;
}

enum class Holds { Styles, Keyframes, Nothing };

// What the tree says about one item, from what it says about the item's parent.
struct Step
{
    SheetTree::ItemRole role = SheetTree::ItemRole::StyleRule;
    // What a rule nested in the item is.
    Holds holds = Holds::Styles;
    // The step of the style rule the item's entries apply to, or -1.
    qsizetype owner = -1;
    QString resolved;
    // The selectors from the top down to the item, in characters: the measure of a
    // resolution that blows up.
    qsizetype chain = 0;
};

// The step of item, at self among steps, whose parent's step is at parent (or -1).
Step stepOf(const SelectorRule &item, const std::vector<Step> &steps, qsizetype self, qsizetype parent)
{
    using SheetTree::ItemRole;
    const Step *up = parent >= 0 ? &steps[size_t(parent)] : nullptr;
    Step step;
    step.chain = (up ? up->chain : 0) + item.selector.size();
    step.holds = Holds::Nothing;
    step.resolved = item.selector;
    if (item.isVerbatim()) {
        step.role = ItemRole::KeptWhole;
        return step;
    }
    if (item.isDeclarations()) {
        step.role = ItemRole::Declarations;
        step.owner = up ? up->owner : -1;
        if (step.owner >= 0)
            step.resolved = steps[size_t(step.owner)].resolved;
        else if (up)
            step.resolved = up->resolved;
        return step;
    }
    const Holds around = up ? up->holds : Holds::Styles;
    if (item.selector.startsWith(QLatin1Char('@'))) {
        step.role = ItemRole::AtRule;
        switch (SheetTree::atRuleClass(SheetTree::atRuleName(item.selector))) {
        case SheetTree::AtRuleClass::Grouping:
        case SheetTree::AtRuleClass::Other:
            // What it holds stands as if it stood outside it.
            step.holds = around;
            step.owner = up ? up->owner : -1;
            break;
        case SheetTree::AtRuleClass::Keyframes:
            step.holds = Holds::Keyframes;
            break;
        case SheetTree::AtRuleClass::Descriptor:
            break;
        }
        return step;
    }
    if (around == Holds::Keyframes) {
        step.role = ItemRole::KeyframeRule;
        return step;
    }
    if (around == Holds::Nothing) {
        step.role = ItemRole::OtherBlock;
        return step;
    }
    step.role = ItemRole::StyleRule;
    step.holds = Holds::Styles;
    if (up && up->owner >= 0) {
        const QString &outer = steps[size_t(up->owner)].resolved;
        step.resolved = outer.isEmpty() ? QString() : nestedSelector(item.selector, outer, 16 * step.chain + 256);
    }
    step.owner = self;
    return step;
}

// The steps of the item at i and the blocks that hold it, outermost first.
std::vector<Step> stepsTo(const QList<SelectorRule> &items, qsizetype i)
{
    std::vector<qsizetype> path = SheetTree::ancestors(items, i);
    path.push_back(i);
    std::vector<Step> steps;
    steps.reserve(path.size());
    for (size_t k = 0; k < path.size(); ++k)
        steps.push_back(stepOf(items.at(path[k]), steps, qsizetype(k), qsizetype(k) - 1));
    return steps;
}

// Every item's step, in one pass.
std::vector<Step> allSteps(const QList<SelectorRule> &items)
{
    const std::vector<qsizetype> parent = SheetTree::parents(items);
    std::vector<Step> steps;
    steps.reserve(size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i)
        steps.push_back(stepOf(items.at(i), steps, i, parent[size_t(i)]));
    return steps;
}

} // namespace

namespace SheetTree {

QString atRuleName(QStringView prelude)
{
    if (!prelude.startsWith(QLatin1Char('@')))
        return QString();
    qsizetype end = 1;
    while (end < prelude.size()) {
        const QChar c = prelude.at(end);
        if (isBlank(c) || c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char(';')
            || c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('/'))
            break;
        ++end;
    }
    return prelude.mid(1, end - 1).toString().toLower();
}

AtRuleClass atRuleClass(QStringView name)
{
    // A vendor's prefix: "-webkit-keyframes", "-moz-document".
    if (name.startsWith(QLatin1Char('-'))) {
        const qsizetype dash = name.indexOf(QLatin1Char('-'), 1);
        if (dash > 1)
            name = name.mid(dash + 1);
    }
    static const char *const grouping[] = {"media", "supports", "container", "layer", "scope", "starting-style",
                                           "document"};
    static const char *const descriptor[] = {
        "font-face", "page", "property", "counter-style", "font-palette-values", "font-feature-values",
        "view-transition", "position-try", "viewport",
        // The margin boxes of @page.
        "top-left-corner", "top-left", "top-center", "top-right", "top-right-corner", "bottom-left-corner",
        "bottom-left", "bottom-center", "bottom-right", "bottom-right-corner", "left-top", "left-middle",
        "left-bottom", "right-top", "right-middle", "right-bottom",
        // The blocks of @font-feature-values.
        "stylistic", "historical-forms", "styleset", "character-variant", "swash", "ornaments", "annotation"};
    for (const char *g : grouping) {
        if (name == QLatin1String(g))
            return AtRuleClass::Grouping;
    }
    for (const char *d : descriptor) {
        if (name == QLatin1String(d))
            return AtRuleClass::Descriptor;
    }
    if (name == QLatin1String("keyframes"))
        return AtRuleClass::Keyframes;
    return AtRuleClass::Other;
}

ItemRole roleOf(const QList<SelectorRule> &items, qsizetype i)
{
    return stepsTo(items, i).back().role;
}

std::vector<ItemRole> roles(const QList<SelectorRule> &items)
{
    const std::vector<Step> steps = allSteps(items);
    std::vector<ItemRole> result;
    result.reserve(steps.size());
    for (const Step &step : steps)
        result.push_back(step.role);
    return result;
}

bool isKeyframeRule(const QList<SelectorRule> &items, qsizetype i)
{
    const SelectorRule &item = items.at(i);
    if (item.kind != RuleKind::Rule || item.selector.startsWith(QLatin1Char('@')))
        return false;
    const qsizetype parent = parentOf(items, i);
    return parent >= 0 && items.at(parent).kind == RuleKind::Rule
        && atRuleClass(atRuleName(items.at(parent).selector)) == AtRuleClass::Keyframes;
}

QStringList splitSelectorList(QStringView text)
{
    QStringList parts;
    qsizetype from = 0;
    walkSelector(text, [&](qsizetype i, int depth) {
        if (depth == 0 && text.at(i) == QLatin1Char(',')) {
            parts << text.mid(from, i - from).trimmed().toString();
            from = i + 1;
        }
    });
    parts << text.mid(from).trimmed().toString();
    return parts;
}

QString resolvedSelector(const QList<SelectorRule> &items, qsizetype i)
{
    return stepsTo(items, i).back().resolved;
}

QStringList resolvedSelectors(const QList<SelectorRule> &items)
{
    std::vector<Step> steps = allSteps(items);
    QStringList result;
    result.reserve(items.size());
    for (Step &step : steps)
        result << std::move(step.resolved);
    return result;
}

qsizetype styleRuleOf(const QList<SelectorRule> &items, qsizetype i)
{
    const std::vector<Step> steps = stepsTo(items, i);
    const Step &last = steps.back();
    if (last.owner < 0 || (last.role != ItemRole::StyleRule && last.role != ItemRole::Declarations
                           && last.role != ItemRole::AtRule))
        return -1;
    // Steps run along the path from the top: the owner's step is one of its ancestors'.
    std::vector<qsizetype> path = ancestors(items, i);
    path.push_back(i);
    return path[size_t(last.owner)];
}

std::vector<qsizetype> styleRules(const QList<SelectorRule> &items)
{
    const std::vector<Step> steps = allSteps(items);
    std::vector<qsizetype> owners;
    owners.reserve(steps.size());
    for (const Step &step : steps)
        owners.push_back(step.role == ItemRole::StyleRule || step.role == ItemRole::Declarations
                                 || step.role == ItemRole::AtRule
                             ? step.owner
                             : -1);
    return owners;
}

QStringList context(const QList<SelectorRule> &items, qsizetype i)
{
    QStringList preludes;
    for (const qsizetype block : ancestors(items, i))
        preludes << items.at(block).selector;
    return preludes;
}

QString contextSeparator()
{
    return QStringLiteral(" \u203A ");
}

QString contextCaption(const QList<SelectorRule> &items, qsizetype i)
{
    QStringList captions = context(items, i);
    if (!items.at(i).isDeclarations())
        captions << items.at(i).selector;
    return captions.join(contextSeparator());
}

} // namespace SheetTree
