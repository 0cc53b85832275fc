/*
 * Collects the custom properties of a sheet and replaces the var() in a value by the text they
 * stand for. build() walks the declarations and feeds a Collector, which files definitions and
 * uses under their name; finish() sorts them and makes them searchable, and build() then notes
 * which items style the document root. resolve() and resolveLikely() share one recursive Resolver
 * and differ in what it does with a property defined more than once. Renaming does without the
 * index and rewrites the document's declarations directly.
 */
#include "core/palette/CustomPropertyIndex.h"

#include "core/css/Importance.h"

#include "core/palette/SheetDeclarations.h"
#include "core/palette/SheetRewrite.h"
#include "core/palette/ValueScanner.h"
#include "core/sheet/SheetTree.h"

#include <QSet>

#include <algorithm>

namespace {

// Resolution gives up beyond these: chains of var() this deep or texts this long come
// only from sheets built to blow up.
constexpr int MaxDepth = 64;
constexpr qsizetype MaxLength = 20000;

// Good for one value only: the names in progress, the choices made and the var() flag all belong
// to that value. It holds references to the index and the root rules, so both must outlive it.
class Resolver
{
public:
    // rootRules ascending.
    Resolver(const CustomPropertyIndex &index, CustomPropertyIndex::Ambiguity ambiguity, int rule,
             const QVector<int> &rootRules)
        : m_index(index), m_ambiguity(ambiguity), m_rule(rule), m_rootRules(rootRules)
    {
    }

    bool usedVar() const { return m_usedVar; }

    // Appends v with its var() resolved to out; false when one cannot be.
    bool resolveInto(QStringView v, QString &out, int depth)
    {
        // Depth grows by one for each definition or fallback entered, so 64 nested levels pass and
        // the 65th fails. After a failure out may hold half a result, which the caller has to
        // drop.
        if (depth > MaxDepth)
            return false;
        qsizetype i = 0;
        // Everything before copied is already in out. For "calc(var(--x) * 2)" with --x as 4px,
        // the call starts at 5 and ends at 13: "calc(" is copied, then "4px", and the tail " * 2)"
        // follows after the loop.
        qsizetype copied = 0;
        const qsizetype n = v.size();
        while (i < n) {
            // All levels append to the same out, so this also stops short definitions that double
            // at each level.
            if (out.size() > MaxLength)
                return false;
            const char16_t c = v[i].unicode();
            if (c == u'"' || c == u'\'') {
                i = ValueScanner::skipString(v, i);
            } else if (c == u'/' && i + 1 < n && v[i + 1] == u'*') {
                i = ValueScanner::skipComment(v, i);
            } else if (c == u'\\') {
                // An escape takes its next character along, so an escaped quote opens no string.
                // At the end of the value i may pass n, which just ends the loop.
                i += 2;
            } else if (ValueScanner::startsName(v, i)) {
                const qsizetype start = i;
                i = ValueScanner::skipName(v, i);
                if (i >= n || v[i] != u'(')
                    continue;
                const QStringView name = v.mid(start, i - start);
                if (ValueScanner::equalsLatin(name, "url")) {
                    // The inside of url() is raw text, so it is passed over whole and no var( in
                    // it is replaced.
                    i = ValueScanner::skipParentheses(v, i);
                } else if (ValueScanner::equalsLatin(name, "var")) {
                    const qsizetype end = ValueScanner::skipParentheses(v, i);
                    // Unclosed, the call runs to the end of the value.
                    const bool closed = end > i + 1 && v[end - 1] == u')';
                    out += v.mid(copied, start - copied);
                    if (!resolveCall(v.mid(i + 1, end - i - 1 - (closed ? 1 : 0)), out, depth))
                        return false;
                    i = end;
                    copied = end;
                } else {
                    // Steps inside any other function, so that a var() among its arguments is
                    // still found.
                    ++i;
                }
            } else {
                ++i;
            }
        }
        out += v.mid(copied);
        return true;
    }

private:
    static constexpr qsizetype Fallback = -1;

    // The inside of one var( ... ).
    bool resolveCall(QStringView inside, QString &out, int depth)
    {
        m_usedVar = true;
        const QStringView trimmed = inside.trimmed();
        // "--x, red" splits into the name "--x" and the fallback "red"; "--x," has an empty
        // fallback, which still counts as one. Other text after the name, as in "--x red", makes
        // the call unresolvable.
        const qsizetype nameEnd = ValueScanner::skipName(trimmed, 0);
        const QString name = trimmed.left(nameEnd).toString();
        if (!isCustomPropertyName(name))
            return false;
        QStringView rest = trimmed.mid(nameEnd).trimmed();
        std::optional<QStringView> fallback;
        if (rest.startsWith(u','))
            fallback = rest.mid(1).trimmed();
        else if (!rest.isEmpty())
            return false;

        const CustomProperty *property = m_index.find(name);
        if (property && property->isDefined()) {
            // Only names on the current path are held here, so --a leading to --b and back to --a
            // fails, while using --a twice side by side does not.
            if (m_inProgress.contains(name))
                return false;
            const qsizetype chosen = definitionFor(name, *property, fallback.has_value());
            if (chosen < 0)
                return fallback && resolveInto(*fallback, out, depth + 1);
            if (chosen >= property->values.size())
                return false;
            m_inProgress.insert(name);
            // Once a definition is chosen its failure is final: the call's own fallback is not
            // tried instead.
            const bool ok = resolveInto(property->values.at(chosen), out, depth + 1);
            m_inProgress.remove(name);
            return ok;
        }
        if (!fallback)
            return false;
        return resolveInto(*fallback, out, depth + 1);
    }

    // Which definition stands for the property: its index, -1 for the fallback, or past
    // the end when none can be chosen. Each property's definitions are looked through once
    // a value, however often it is used.
    qsizetype definitionFor(const QString &name, const CustomProperty &property, bool hasFallback)
    {
        const qsizetype count = property.values.size();
        if (count == 1)
            return 0;
        if (m_ambiguity == CustomPropertyIndex::Ambiguity::GiveUp)
            return count;
        const auto known = m_chosen.constFind(name);
        // The map keeps the bare choice, Fallback included, because the answer depends on the
        // call: for the same property var(--x, red) then takes its fallback and var(--x) the first
        // definition.
        if (known != m_chosen.cend())
            return *known == Fallback && !hasFallback ? 0 : *known;
        const qsizetype chosen = likelyDefinition(property);
        m_chosen.insert(name, chosen);
        return chosen == Fallback && !hasFallback ? 0 : chosen;
    }

    // With definitions in items 0 (":root"), 3 and 7, rule 3 gets index 1, its own, and rule 5
    // gets index 0, the root's. Without a root definition rule 5 would get Fallback.
    qsizetype likelyDefinition(const CustomProperty &property) const
    {
        const qsizetype count = property.values.size();
        // The cascade within one rule: the later definition wins.
        for (qsizetype i = count - 1; i >= 0; --i) {
            if (property.definingRules.at(i) == m_rule)
                return i;
        }
        for (qsizetype i = count - 1; i >= 0; --i) {
            if (std::binary_search(m_rootRules.begin(), m_rootRules.end(), property.definingRules.at(i)))
                return i;
        }
        // Defined only for some elements (a theme, a modifier class): most elements take
        // the fallback, when there is one, else the first definition is the best guess.
        return Fallback;
    }

    const CustomPropertyIndex &m_index;
    const CustomPropertyIndex::Ambiguity m_ambiguity;
    const int m_rule;
    const QVector<int> &m_rootRules;
    QSet<QString> m_inProgress;
    QHash<QString, qsizetype> m_chosen;
    bool m_usedVar = false;
};

// Compares with the last entry only, which is enough while items arrive in order; finish() repairs
// the lists where they did not.
void appendRule(QVector<int> &rules, int rule)
{
    if (rules.isEmpty() || rules.constLast() != rule)
        rules.append(rule);
}

} // namespace

QVector<int> CustomProperty::rules() const
{
    // An item may define a property twice or both define and use it, so the joined list is sorted
    // before unique(), which drops only neighbouring repeats.
    QVector<int> all = definingRules + usingRules;
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

bool isCustomPropertyName(QStringView text)
{
    // "--" alone is too short, and the name has to reach the end of the text: "--a b" fails.
    return text.size() > 2 && text.startsWith(QLatin1String("--"))
        && ValueScanner::skipName(text, 2) == text.size();
}

// Finds the property of that name or adds an empty one. The map's keys are views into the caller's
// text, and the returned reference holds only until the next property is added.
CustomProperty &CustomPropertyIndex::Collector::slotOf(QStringView name)
{
    auto it = m_byName.constFind(name);
    if (it == m_byName.cend()) {
        CustomProperty property;
        property.name = name.toString();
        m_properties.append(property);
        it = m_byName.insert(name, int(m_properties.size()) - 1);
    }
    return m_properties[*it];
}

void CustomPropertyIndex::Collector::declaration(int rule, QStringView name, QStringView value)
{
    name = name.trimmed();
    if (!name.startsWith(QLatin1String("--")))
        return;
    CustomProperty &property = slotOf(name);
    // Both lists grow together: the same index gives a definition's value and its item.
    property.values.append(withoutImportant(value).toString());
    property.definingRules.append(rule);
}

void CustomPropertyIndex::Collector::use(int rule, QStringView name)
{
    // Adds the property even when no definition has been seen, which is how undefinedNames()
    // learns of it.
    CustomProperty &property = slotOf(name);
    ++property.uses;
    appendRule(property.usingRules, rule);
}

CustomPropertyIndex CustomPropertyIndex::Collector::finish()
{
    CustomPropertyIndex index;
    index.m_properties = std::move(m_properties);
    m_properties.clear();
    m_byName.clear();
    // Sorting moves the properties, so the positions the Collector noted are dropped and the name
    // map is filled only afterwards.
    std::sort(index.m_properties.begin(), index.m_properties.end(),
              [](const CustomProperty &a, const CustomProperty &b) { return a.name < b.name; });
    for (int i = 0; i < index.m_properties.size(); ++i) {
        CustomProperty &property = index.m_properties[i];
        index.m_byName.insert(property.name, i);
        // An item kept whole may use a property twice with another between.
        if (!std::is_sorted(property.usingRules.begin(), property.usingRules.end())) {
            std::sort(property.usingRules.begin(), property.usingRules.end());
            property.usingRules.erase(std::unique(property.usingRules.begin(), property.usingRules.end()),
                                      property.usingRules.end());
        }
    }
    return index;
}

bool namesDocumentRoot(QStringView selectorList)
{
    qsizetype start = 0;
    int depth = 0;
    const qsizetype n = selectorList.size();
    // Runs one step past the end, where a made-up comma closes the last selector. Commas inside
    // brackets do not split, and a selector has to match as a whole, so neither ":is(html, body)"
    // nor "html.dark" counts as the root.
    for (qsizetype i = 0; i <= n; ++i) {
        const QChar c = i < n ? selectorList[i] : QLatin1Char(',');
        if (c == QLatin1Char('(') || c == QLatin1Char('['))
            ++depth;
        else if ((c == QLatin1Char(')') || c == QLatin1Char(']')) && depth > 0)
            --depth;
        else if (c == QLatin1Char(',') && (depth == 0 || i == n)) {
            const QStringView one = selectorList.mid(start, i - start).trimmed();
            if (one.compare(QLatin1String(":root"), Qt::CaseInsensitive) == 0
                || one.compare(QLatin1String("html"), Qt::CaseInsensitive) == 0 || one == QLatin1String("*"))
                return true;
            start = i + 1;
        }
    }
    return false;
}

CustomPropertyIndex CustomPropertyIndex::build(const StyleSheet &sheet, Scope scope)
{
    Collector collector;
    SheetDeclarations::forEach(sheet, [&](const SheetDeclarations::Declaration &d, QStringView text) {
        const QStringView value = text.mid(d.valueStart, d.valueLength);
        collector.declaration(d.rule, text.mid(d.nameStart, d.nameLength), value);
        // Without the scan each count of uses stays 0, so undefinedNames() and unusedNames() mean
        // something only with DefinitionsAndUses.
        if (scope == Scope::Definitions)
            return;
        ValueScanner::scan(value, [&](const ValueScanner::Token &t) {
            if (t.kind == ValueScanner::Kind::VarReference)
                collector.use(d.rule, value.mid(t.nameStart, t.nameLength));
        });
    });
    CustomPropertyIndex index = collector.finish();
    const QList<SelectorRule> &items = sheet.rules;
    if (std::none_of(items.cbegin(), items.cend(), [](const SelectorRule &r) { return r.depth > 0; })) {
        // Going through the items in order keeps m_rootRules ascending, which the binary search in
        // likelyDefinition() relies on. The nested case below does the same.
        for (int r = 0; r < int(items.size()); ++r) {
            const SelectorRule &rule = items.at(r);
            if (rule.kind == RuleKind::Rule && namesDocumentRoot(rule.selector))
                index.m_rootRules.append(r);
        }
        return index;
    }
    // Nested, an item's entries style the elements of the style rule that holds it, by the
    // selector that rule stands for: ":root" inside "@layer theme" is the root, "html"
    // inside ".x" is not; the entries after a nested rule are their block's.
    const std::vector<qsizetype> owners = SheetTree::styleRules(items);
    const QStringList resolved = SheetTree::resolvedSelectors(items);
    for (int r = 0; r < int(items.size()); ++r) {
        const qsizetype owner = owners[size_t(r)];
        if (owner >= 0 && namesDocumentRoot(resolved.at(owner)))
            index.m_rootRules.append(r);
    }
    return index;
}

const CustomProperty *CustomPropertyIndex::find(const QString &name) const
{
    // The pointer leads into the index's own list, so it must not be kept after the index is
    // rebuilt or destroyed.
    const auto it = m_byName.constFind(name);
    return it == m_byName.cend() ? nullptr : &m_properties.at(*it);
}

QStringList CustomPropertyIndex::undefinedNames() const
{
    QStringList names;
    for (const CustomProperty &property : m_properties) {
        if (!property.isDefined())
            names << property.name;
    }
    return names;
}

QStringList CustomPropertyIndex::unusedNames() const
{
    QStringList names;
    for (const CustomProperty &property : m_properties) {
        if (!property.isUsed())
            names << property.name;
    }
    return names;
}

std::optional<QString> CustomPropertyIndex::resolve(QStringView value) const
{
    // The rule does not matter here, since GiveUp returns before any rule is compared.
    return resolveWith(value, Ambiguity::GiveUp, -1);
}

std::optional<QString> CustomPropertyIndex::resolveLikely(QStringView value, int rule) const
{
    return resolveWith(value, Ambiguity::Guess, rule);
}

std::optional<QString> CustomPropertyIndex::resolveWith(QStringView value, Ambiguity ambiguity, int rule) const
{
    Resolver resolver(*this, ambiguity, rule, m_rootRules);
    QString out;
    // usedVar() is asked last because resolveInto() sets it. A plain "red" therefore gives
    // nothing, and "var(--x) !important" gives the value of --x without the marker.
    if (!resolver.resolveInto(withoutImportant(value), out, 0) || !resolver.usedVar())
        return std::nullopt;
    return out.trimmed();
}

int renameCustomProperty(StyleDocument &document, const QString &oldName, const QString &newName)
{
    if (!isCustomPropertyName(oldName) || !isCustomPropertyName(newName) || oldName == newName)
        return 0;
    int places = 0;
    rewriteDeclarations(
        document, QStringLiteral("Rename ") + oldName,
        [&](const SheetDeclarations::Declaration &d, QStringView text) -> std::optional<RewrittenDeclaration> {
            const QStringView name = text.mid(d.nameStart, d.nameLength);
            const QStringView value = text.mid(d.valueStart, d.valueLength);
            RewrittenDeclaration next{name.toString(), QString()};
            bool changed = false;
            if (name.trimmed() == oldName) {
                // Replaces within the name instead of assigning it, so blanks around it stay.
                next.name.replace(oldName, newName);
                changed = true;
                ++places;
            }
            qsizetype copied = 0;
            ValueScanner::scan(value, [&](const ValueScanner::Token &t) {
                if (t.kind != ValueScanner::Kind::VarReference || value.mid(t.nameStart, t.nameLength) != oldName)
                    return;
                // Relies on tokens coming from left to right. Renaming --a to --bb in "1px
                // var(--a)" adds "1px var(", then "--bb", and sets copied to 11, leaving ")" for
                // the end.
                next.value += value.mid(copied, t.nameStart - copied);
                next.value += newName;
                copied = t.nameStart + t.nameLength;
                ++places;
            });
            // A name inside var( never starts at 0, so copied is still 0 only when no reference
            // matched.
            if (copied == 0 && !changed)
                return std::nullopt;
            next.value += value.mid(copied);
            return next;
        });
    return places;
}
