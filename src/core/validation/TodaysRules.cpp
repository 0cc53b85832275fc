/*
 * Checks selectors, at-rule names and entries against the CSS grammar, and borrows the original
 * rules' messages when a value is rejected. A selector goes through the original class and ID
 * tests and then the pseudo name scan, both writing to the caller's list. An item kept as raw text
 * goes to a recursive walker, which splits it into heads and blocks and feeds them back into the
 * same checks under one index. An entry is matched first; after a rejection the original findings
 * are gathered apart, filtered, and followed by a syntax message if no error is among them.
 */
#include "core/validation/TodaysRules.h"
#include "core/validation/ValidationText.h"

#include "core/css/Importance.h"
#include "core/grammar/CssGrammar.h"
#include "core/util/AsciiText.h"
#include "core/util/OneOf.h"

#include <QCoreApplication>

namespace {

const QLatin1Char kQuote('"');

// Drops a vendor prefix: "-webkit-transform" gives "transform". Names starting with "--" and names
// without a second dash come back unchanged. The result is a view into the caller's text, so that
// text must outlive it.
QStringView unprefixed(QStringView name)
{
    if (name.startsWith(QLatin1Char('-')) && !name.startsWith(QLatin1String("--"))) {
        const qsizetype dash = name.indexOf(QLatin1Char('-'), 1);
        if (dash > 0)
            return name.mid(dash + 1);
    }
    return name;
}

// At-rules whose blocks hold rules, like the sheet itself.
bool holdsRules(QStringView atRule)
{
    // The prefix is dropped first, so "@-moz-document" counts as "document".
    return isOneOf(unprefixed(atRule), "media", "supports", "layer", "container", "document", "scope",
                   "starting-style");
}

// Blocks that live only inside another at-rule: @page's margin boxes, @font-feature-values' sets.
bool isInnerAtRule(QStringView atRule)
{
    return isOneOf(atRule, "top-left-corner", "top-left", "top-center", "top-right", "top-right-corner",
                   "bottom-left-corner", "bottom-left", "bottom-center", "bottom-right", "bottom-right-corner",
                   "left-top", "left-middle", "left-bottom", "right-top", "right-middle", "right-bottom",
                   "stylistic", "historical-forms", "styleset", "character-variant", "swash", "ornaments",
                   "annotation");
}

// Bounds the recursion of items(): a block opened at this depth is skipped unread, so deeply
// nested text cannot exhaust the stack.
constexpr int kMaxBlockDepth = 32;

// Walks the text of an item kept whole: rules, at-rules and declarations at any depth.
// Every finding carries the item's index and a label naming the rule, for example
// «@media print { .nav }».
class KeptWholeWalker
{
public:
    // Keeps references to the engine and the text, so both must outlive the walker.
    KeptWholeWalker(TodaysRules &engine, const QString &text, int index)
        : m_engine(engine), m_s(text), m_index(index)
    {
    }

    void run() { items(QString(), QString(), QString(), Context::Sheet, QString(), 0); }

private:
    // Decides what a block's contents mean. Style checks declarations as properties and
    // Descriptors checks them against the at-rule; Sheet and Keyframes drop bare declarations.
    // Heads of nested rules are checked as selectors in Sheet and Style.
    enum class Context { Sheet, Style, Keyframes, Descriptors };

    TodaysRules &m_engine;
    const QString &m_s;
    int m_index;
    // The one reading position, shared by all helpers and by every level of items(). It moves
    // forward only, so an outer block goes on where the inner one stopped.
    qsizetype m_i = 0;

    qsizetype size() const { return m_s.size(); }
    QChar at(qsizetype k) const { return m_s.at(k); }

    bool atComment() const
    {
        return m_i + 1 < size() && at(m_i) == QLatin1Char('/') && at(m_i + 1) == QLatin1Char('*');
    }
    void skipComment()
    {
        const qsizetype end = m_s.indexOf(QLatin1String("*/"), m_i + 2);
        m_i = end < 0 ? size() : end + 2;
    }
    void skipSpace()
    {
        // Loops because spaces and comments may alternate.
        while (m_i < size()) {
            if (at(m_i).isSpace())
                ++m_i;
            else if (atComment())
                skipComment();
            else
                break;
        }
    }

    // Text up to "{", ";" or "}" outside strings and brackets; comments become a space.
    QString readHead()
    {
        QString out;
        // Inside brackets a ";" belongs to the value, as in url(data:image/png;base64,...), and
        // must not end the declaration.
        int nesting = 0;
        while (m_i < size()) {
            const QChar c = at(m_i);
            if (atComment()) {
                skipComment();
                out += QLatin1Char(' ');
                continue;
            }
            // An escaped character is copied with its backslash, so "\{" or an escaped quotation
            // mark is not taken for a delimiter.
            if (c == QLatin1Char('\\') && m_i + 1 < size()) {
                out += c;
                out += at(m_i + 1);
                m_i += 2;
                continue;
            }
            if (c == kQuote || c == QLatin1Char('\'')) {
                const qsizetype start = m_i++;
                // A line break also ends a string, so a missing closing mark does not swallow the
                // rest of the text.
                while (m_i < size() && at(m_i) != c && at(m_i) != QLatin1Char('\n')) {
                    if (at(m_i) == QLatin1Char('\\'))
                        ++m_i;
                    ++m_i;
                }
                // Steps over the closing mark. The bound is needed because a backslash as the last
                // character moves m_i past the end.
                m_i = std::min(m_i + 1, size());
                out += QStringView(m_s).mid(start, m_i - start);
                continue;
            }
            // Closers without an opener are ignored, which keeps the count from going below zero.
            if (c == QLatin1Char('(') || c == QLatin1Char('['))
                ++nesting;
            else if ((c == QLatin1Char(')') || c == QLatin1Char(']')) && nesting > 0)
                --nesting;
            else if (nesting == 0 && (c == QLatin1Char('{') || c == QLatin1Char(';') || c == QLatin1Char('}')))
                break;
            out += c;
            ++m_i;
        }
        // m_i now stands on the delimiter, or at the end; the caller reads it there to tell a
        // block from a declaration.
        return out;
    }

    // After "{": to just past its "}".
    void skipBlock()
    {
        int depth = 1;
        while (m_i < size() && depth > 0) {
            if (atComment()) {
                skipComment();
                continue;
            }
            // Read for its movement alone: it passes over strings and brackets, so a "}" inside a
            // string does not close the block.
            readHead();
            if (m_i >= size())
                break;
            const QChar c = at(m_i++);
            if (c == QLatin1Char('{'))
                ++depth;
            else if (c == QLatin1Char('}'))
                --depth;
        }
    }

    void declaration(const QString &head, const QString &label, Context context, const QString &atRule)
    {
        // The first colon separates name and value, so the value may hold more of them. Text with
        // no colon, or nothing before it, is dropped without a finding.
        const qsizetype colon = head.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            return;
        const QString name = head.left(colon).trimmed();
        const QString value = head.mid(colon + 1).trimmed();
        if (context == Context::Descriptors)
            m_engine.CheckEntry(label, m_index, name, value, atRule);
        else if (context == Context::Style)
            m_engine.CheckEntry(label, m_index, name, value);
    }

    // One block's items until its "}" (consumed) or the end of the text.
    void items(const QString &prefix, const QString &closers, const QString &label, Context context,
               const QString &atRule, int depth)
    {
        for (;;) {
            skipSpace();
            if (m_i >= size())
                return;
            const QChar c = at(m_i);
            if (c == QLatin1Char('}')) {
                ++m_i;
                return;
            }
            if (c == QLatin1Char(';')) {
                ++m_i;
                continue;
            }
            const QString head = readHead().simplified();
            const bool block = m_i < size() && at(m_i) == QLatin1Char('{');
            // Steps over "{" or ";" but leaves "}" in place, so that the next turn of the loop
            // ends this block.
            if (m_i < size() && at(m_i) != QLatin1Char('}'))
                ++m_i;
            if (head.startsWith(QLatin1Char('@'))) {
                const QString name = atKeywordOf(head);
                // Inner blocks have meaning only within their at-rule, so a "top-left" elsewhere
                // goes through the ordinary name check.
                const bool inner = context == Context::Descriptors && isInnerAtRule(name);
                if (!inner)
                    m_engine.CheckAtRuleName(prefix + head + closers, m_index, name);
                // A statement such as @import ends at its ";" and has no contents to walk.
                if (!block)
                    continue;
                if (depth >= kMaxBlockDepth) {
                    skipBlock();
                    continue;
                }
                // The prefix grows to the right and the closers to match it, so a label is
                // balanced at any depth: "@media print { " and " }" enclose whatever is found
                // inside.
                const QString innerPrefix = prefix + head + QStringLiteral(" { ");
                const QString innerClosers = QStringLiteral(" }") + closers;
                // An inner block keeps the outer at-rule's name, so its declarations are checked
                // as that rule's descriptors. Conditional groups inside a style rule keep Style
                // and its label, so bare declarations there still belong to the rule. Blocks that
                // fit no branch are skipped whole.
                if (inner)
                    items(innerPrefix, innerClosers, innerPrefix.trimmed() + innerClosers, context, atRule,
                          depth + 1);
                else if (holdsRules(name))
                    items(innerPrefix, innerClosers, label, context == Context::Style ? Context::Style : Context::Sheet,
                          QString(), depth + 1);
                else if (unprefixed(name) == QLatin1String("keyframes"))
                    items(innerPrefix, innerClosers, QString(), Context::Keyframes, QString(), depth + 1);
                else if (CssGrammar::instance().hasDescriptors(name))
                    items(innerPrefix, innerClosers, prefix + head + closers, Context::Descriptors, name,
                          depth + 1);
                else
                    skipBlock();
                continue;
            }
            if (!block) {
                declaration(head, label, context, atRule);
                continue;
            }
            if (depth >= kMaxBlockDepth) {
                skipBlock();
                continue;
            }
            // Within "@media print", the head ".nav" gives the label "@media print { .nav }".
            const QString ruleLabel = prefix + head + closers;
            // Keyframe heads such as "from" or "50%" are not selectors, and blocks among
            // descriptors are not style rules.
            if (context == Context::Sheet || context == Context::Style)
                m_engine.CheckSelector(head, m_index, ruleLabel);
            // Blocks inside keyframes become Style here, which is how their declarations reach the
            // property check.
            items(prefix + head + QStringLiteral(" { "), QStringLiteral(" }") + closers, ruleLabel,
                  context == Context::Descriptors ? Context::Descriptors : Context::Style, atRule, depth + 1);
        }
    }
};

} // namespace

// m_original writes to the same list, so its selector findings and the ones added here stand in
// order of discovery.
TodaysRules::TodaysRules(ValidationFindings &findings)
    : m_findings(findings), m_original(findings), m_matcher(std::make_unique<CssMatcher>())
{
}

TodaysRules::~TodaysRules() = default;

void TodaysRules::AddFinding(const QString &selector, const QString &property, const QString &value, int index,
                             const QString &message, FindingKind kind)
{
    m_findings.append(TError{selector, property, value, index, message, kind});
}

void TodaysRules::CheckSelector(const QString &selector, int i, const QString &label)
{
    const QString &shown = label.isEmpty() ? selector : label;
    // Only the tests use the text without its quoted parts; findings still show the full selector
    // or label.
    const QString S = selectorOutsideQuotes(selector);
    m_original.CheckSelector(S, i, shown);
    CheckPseudoSelectors(S, i, shown);
}

// Reads each run of one or two colons plus a name, and asks the grammar about it in lower case. A
// name with arguments keeps its "(", which tells the functional form from the plain one.
void TodaysRules::CheckPseudoSelectors(const QString &S, int i, const QString &shown)
{
    const CssGrammar &grammar = CssGrammar::instance();
    for (qsizetype k = 0; k < S.size(); ++k) {
        // An escaped colon is part of a name, as in ".sm\:flex".
        if (S.at(k) == QLatin1Char('\\')) {
            ++k;
            continue;
        }
        if (S.at(k) != QLatin1Char(':'))
            continue;
        const qsizetype start = k;
        if (k + 1 < S.size() && S.at(k + 1) == QLatin1Char(':'))
            ++k;
        qsizetype end = k + 1;
        while (end < S.size() && (S.at(end).isLetterOrNumber() || S.at(end) == QLatin1Char('-')
                                  || S.at(end) == QLatin1Char('_')))
            ++end;
        if (end < S.size() && S.at(end) == QLatin1Char('('))
            ++end;
        const QString name = AsciiText::toLower(QStringView(S).mid(start, end - start));
        // The loop's own step then continues at end. For ":not(:hover)" that is just past the "(",
        // so the pseudo-class among the arguments is checked too.
        k = end - 1;
        const QStringView bare = QStringView(name).mid(name.startsWith(QLatin1String("::")) ? 2 : 1);
        // Vendors' own (::-webkit-scrollbar) are theirs to define.
        if (bare.isEmpty() || bare.startsWith(QLatin1Char('-')) || grammar.knowsPseudo(name))
            continue;
        // The four pseudo-elements that may still be written with one colon.
        if (!name.startsWith(QLatin1String("::")) && grammar.knowsPseudo(QLatin1Char(':') + name)
            && isOneOf(bare, "before", "after", "first-line", "first-letter"))
            continue;
        AddFinding(shown, QString(), QString(), i,
                   (name.startsWith(QLatin1String("::")) ? QCoreApplication::translate("CSSValidate", "The pseudo-element %1 is not recognized")
                                                         : QCoreApplication::translate("CSSValidate", "The pseudo-class %1 is not recognized"))
                       .arg(quoted(name.endsWith(QLatin1Char('(')) ? name + QLatin1Char(')') : name)),
                   FindingKind::Query);
    }
}

// Every finding from this text carries the same index, whatever its depth; the labels tell them
// apart.
void TodaysRules::CheckKeptWhole(const QString &text, int index)
{
    KeptWholeWalker(*this, text, index).run();
}

void TodaysRules::CheckAtRuleName(const QString &S, int i, QStringView atKeyword)
{
    const QString name = atKeywordOf(atKeyword);
    if (name.isEmpty() || CssGrammar::instance().knowsAtRule(name))
        return;
    AddFinding(S, QString(), QString(), i,
               QCoreApplication::translate("CSSValidate", "The at-rule %1 is not recognized").arg(quoted(QLatin1Char('@') + name)),
               FindingKind::Query);
}

// Returns early for whatever the grammar accepts or cannot judge, and goes on to explain a
// rejection. An atRule makes the entry a descriptor if the grammar knows it as one there;
// otherwise it is judged as a property.
void TodaysRules::CheckEntry(const QString &S, int i, const QString &entryName, const QString &entryValue,
                             const QString &atRule)
{
    const QString name = AsciiText::toLower(entryName.trimmed());
    // Custom properties take any value.
    if (name.startsWith(QLatin1String("--")))
        return;
    const CssGrammar &grammar = CssGrammar::instance();
    const bool descriptor = !atRule.isEmpty() && grammar.knowsDescriptor(atRule, name);
    // -webkit-transform is transform as one browser spelt it.
    if (!descriptor && !grammar.knowsProperty(name) && grammar.knowsProperty(unprefixed(name))) {
        // Findings added from this position on belong to the nested call and get back the property
        // name as written, prefix included.
        const qsizetype before = m_findings.size();
        CheckEntry(S, i, unprefixed(name).toString(), entryValue);
        for (qsizetype k = before; k < m_findings.size(); ++k)
            m_findings[k].PropertyName = name;
        return;
    }
    if (!descriptor && !grammar.knowsProperty(name)) {
        if (name.startsWith(QLatin1Char('-'))) {
            AddFinding(S, name, QString(), i,
                       QCoreApplication::translate("CSSValidate", "Property name %1 is a vendor-specific property").arg(quoted(name)),
                       FindingKind::Query);
            return;
        }
        // Of a name it does not know, the grammar cannot tell whether the value is right.
        AddFinding(S, name, QString(), i,
                   QCoreApplication::translate("CSSValidate", "Property name %1 is not recognized").arg(quoted(name)),
                   FindingKind::Query);
        return;
    }
    const QString value = withoutImportant(entryValue).toString();
    // An empty value is not matched; the original rules below have their own message for it.
    if (!value.isEmpty()) {
        const MatchResult result = descriptor ? m_matcher->matchDescriptor(atRule, name, value)
                                              : m_matcher->matchProperty(name, value);
        // Anything short of a clear rejection raises no finding.
        if (result != MatchResult::Rejected)
            return;
    }
    // Rejected: the original messages explain it where they can.
    ValidationFindings explanations;
    OriginalRules(explanations).CheckEntry(S, i, entryName, entryValue);
    bool explained = false;
    // Copied, because the message may be changed before it is moved into the list.
    for (TError e : explanations) {
        if (e.Kind == FindingKind::Query && e.ValueText.isEmpty())
            continue; // the name is known today
        // The catalogue's verdicts on a value give way to the grammar's, which names the syntax.
        if (e.Message.startsWith(QLatin1String("Invalid value for numeric property "))
            || (e.Kind == FindingKind::Advice && e.Message.endsWith(QLatin1String("\" property"))
                && e.Message.contains(QLatin1String("\" is not recognized for the \""))))
            continue;
        e.Message.replace(QLatin1String("\"for style"), QLatin1String("\" for style"));
        // Only an error counts as an explanation. Advice is passed on, but the syntax message
        // still follows it.
        explained = explained || e.Kind == FindingKind::Error;
        m_findings.append(std::move(e));
    }
    if (explained)
        return;
    // The syntax comes from the same table, descriptor or property, that the value was matched
    // against.
    const QString syntax = descriptor ? grammar.descriptorSyntax(atRule, name) : grammar.propertySyntax(name);
    AddFinding(S, name, value, i,
               QCoreApplication::translate("CSSValidate", "The value %1 does not match the syntax of %2: %3.").arg(quoted(value), quoted(name), syntax),
               FindingKind::Error);
}
