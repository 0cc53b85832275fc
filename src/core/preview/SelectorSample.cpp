/*
 * Takes selector text apart and writes markup for an element that the selector's rule can style.
 * parseComplexSelector collects compounds and the combinators between them; modernSampleHtml then
 * writes the leading compounds as ancestors or siblings and the last one as the labelled sample.
 * The splitting and checking functions work on the raw text and share the bracket scanner with the
 * parser. Nothing is kept between calls, and names and values from the selector go through the
 * PreviewMarkup helpers before they reach the page.
 */
#include "core/preview/SelectorSample.h"

#include "core/preview/PreviewMarkup.h"
#include "core/util/CharClass.h"

using namespace PreviewMarkup;

namespace {

// Reads a name at i (escapes taken as the character they stand for); i ends after it.
QString readName(const QString &text, qsizetype &i)
{
    QString name;
    while (i < text.size()) {
        const QChar c = text.at(i);
        // The escaped character joins the name whatever it is, so "a\:b" is read as the one name
        // "a:b" and does not end at the colon.
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            name += text.at(i + 1);
            i += 2;
        } else if (CharClass::isNameChar(c)) {
            name += c;
            ++i;
        } else {
            break;
        }
    }
    return name;
}

// Index just past the bracket or parenthesis that closes the one at i, quotes respected;
// the text's end when it never closes.
qsizetype pastClosing(const QString &text, qsizetype i)
{
    // The caller passes i at the opening character itself, which raises depth to 1. Both kinds of
    // bracket share the count: in "([x])" it runs 1, 2, 1, 0, and the result is the index after
    // the last character.
    int depth = 0;
    QChar quote;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('\\')) {
            ++i;
        } else if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']')) {
            if (--depth == 0)
                return i + 1;
        }
    }
    // The size and not i, because an escape at the very end can have moved i beyond it.
    return text.size();
}

// Takes the text between the square brackets. The value starts after the first "=", so the
// character before it in "~=", "^=" or "|=" is dropped: an attribute that equals the whole value
// satisfies those operators too.
SelectorAttribute parseAttribute(const QString &inside)
{
    SelectorAttribute attribute;
    qsizetype i = 0;
    while (i < inside.size() && inside.at(i).isSpace())
        ++i;
    attribute.name = readName(inside, i).toLower();
    const qsizetype eq = inside.indexOf(QLatin1Char('='), i);
    if (eq < 0)
        return attribute;
    QString value = inside.mid(eq + 1).trimmed();
    // A trailing case flag: [type=a i].
    if (value.size() > 2 && value.at(value.size() - 2).isSpace())
        value.chop(2);
    value = value.trimmed();
    // The case flag has to be gone by now, or the closing quote would not be the last character.
    // The size test keeps a single quote mark from being taken for both ends of a pair.
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
        && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    attribute.value = value;
    return attribute;
}

// Elements without content or an end tag, so a label cannot go inside them. Tags from the parser
// are already in lower case, which lets isVoid compare exactly.
const char *const VoidTags[] = {"input", "img", "br", "hr", "meta", "link", "area", "col", "embed", "source", "wbr"};

bool isVoid(const QString &tag)
{
    for (const char *v : VoidTags) {
        if (tag == QLatin1String(v))
            return true;
    }
    return false;
}

// The page has these elements already, so the sample writer makes no second one.
bool appliesToPage(const CompoundSelector &c)
{
    return c.tag == QLatin1String("html") || c.tag == QLatin1String("body")
        || c.pseudoClasses.contains(QLatin1String("root"));
}

// The first type attribute counts. Empty means either that there is none or that it has no value,
// as in "[type]".
QString typeAttributeOf(const CompoundSelector &c)
{
    for (const SelectorAttribute &a : c.attributes) {
        if (a.name == QLatin1String("type"))
            return a.value;
    }
    return QString();
}

// The element a compound stands for when it names none.
QString elementFor(const CompoundSelector &c)
{
    if (!c.tag.isEmpty())
        return c.tag;
    // These belong to form fields, and on a div the rule would show nothing. A bare ":checked"
    // becomes an input here, and attributesOf then makes it a checkbox.
    if (c.pseudoElement == QLatin1String("placeholder") || !typeAttributeOf(c).isEmpty()
        || c.pseudoClasses.contains(QLatin1String("checked"))
        || c.pseudoClasses.contains(QLatin1String("indeterminate")))
        return QStringLiteral("input");
    // A marker is drawn for list items, not for a plain div.
    if (c.pseudoElement == QLatin1String("marker"))
        return QStringLiteral("li");
    return QStringLiteral("div");
}

// Writes what the element needs to satisfy the compound: classes, id, the attributes asked for,
// and the states that an attribute can express. The result starts with a space when it is not
// empty, so it can follow the tag name directly.
QString attributesOf(const CompoundSelector &c, const QString &element)
{
    QString markup;
    if (!c.classes.isEmpty())
        markup += QLatin1String(" class=\"") + escaped(c.classes.join(QLatin1Char(' '))) + QLatin1Char('"');
    if (!c.id.isEmpty())
        markup += QLatin1String(" id=\"") + escaped(c.id) + QLatin1Char('"');
    for (const SelectorAttribute &a : c.attributes) {
        const QString name = safeName(a.name);
        // A name beginning with "on" would be an event handler in the page, so it is left out.
        // parseAttribute has already lowered the case, so "ONCLICK" is caught as well.
        if (name.isEmpty() || !name.front().isLetter() || name.startsWith(QLatin1String("on")))
            continue;
        markup += QLatin1Char(' ') + name;
        // HTML reads an attribute without a value as an empty one, so the bare name does for "[x]"
        // and for "[x='']".
        if (!a.value.isEmpty())
            markup += QLatin1String("=\"") + escaped(a.value) + QLatin1Char('"');
    }
    // Only an input without a type of its own gets one: "input[type=radio]:checked" stays a radio
    // button.
    if (element == QLatin1String("input") && typeAttributeOf(c).isEmpty()
        && (c.pseudoClasses.contains(QLatin1String("checked"))
            || c.pseudoClasses.contains(QLatin1String("indeterminate"))))
        markup += QLatin1String(" type=\"checkbox\"");
    // States a document can hold without a user: pinned.
    const struct { const char *pseudo; const char *attribute; } pinned[] = {
        {"checked", " checked"}, {"disabled", " disabled"}, {"required", " required"},
        {"read-only", " readonly"}, {"open", " open"}};
    for (const auto &p : pinned) {
        if (c.pseudoClasses.contains(QLatin1String(p.pseudo)))
            markup += QLatin1String(p.attribute);
    }
    return markup;
}

// Element, attributes and the label inside (or beside, for elements without content).
QString sampleElement(const CompoundSelector &c, const QString &label, bool alone)
{
    const QString element = elementFor(c);
    QString attributes = attributesOf(c, element);
    const QString text = escaped(label);
    // This goes before the void element branch, which would put the label only beside the input,
    // where a placeholder rule does not reach it.
    if (c.pseudoElement == QLatin1String("placeholder"))
        return startTag(element, attributes + QLatin1String(" placeholder=\"") + text + QLatin1Char('"')) + text;
    // A src comes only from the selector, so the fixed size gives the rule a box to work on even
    // without a picture, and alt carries the label.
    if (element == QLatin1String("img"))
        return startTag(element, attributes + QLatin1String(" width=\"250\" height=\"60\" alt=\"") + text
                                     + QLatin1Char('"'));
    // A button made of an input is only as wide as its text.
    const QString type = typeAttributeOf(c).toLower();
    if (element == QLatin1String("input")
        && (type == QLatin1String("button") || type == QLatin1String("submit") || type == QLatin1String("reset")))
        return startTag(element, attributes + QLatin1String(" value=\"") + text + QLatin1Char('"'));
    if (isVoid(element))
        return startTag(element, attributes) + QLatin1Char(' ') + text;
    // An empty element matches :empty; its label goes beside it.
    if (c.pseudoClasses.contains(QLatin1String("empty")))
        return startTag(element, attributes) + endTag(element) + text;
    const QString inner = startTag(element, attributes) + text + endTag(element);
    // Its usual parent, unless the selector gives it one.
    if (!alone)
        return inner;
    // The HTML parser drops cell and row tags that stand outside a table, and the styled element
    // would be lost with them.
    if (element == QLatin1String("td") || element == QLatin1String("th"))
        return QLatin1String("<table><tr>") + inner + QLatin1String("</tr></table>");
    // The text needs a cell of its own, because the parser moves text placed directly in a row out
    // in front of the table.
    if (element == QLatin1String("tr"))
        return QLatin1String("<table>") + startTag(element, attributes) + QLatin1String("<td>") + text
            + QLatin1String("</td>") + endTag(element) + QLatin1String("</table>");
    if (element == QLatin1String("li"))
        return QLatin1String("<ul>") + inner + QLatin1String("</ul>");
    if (element == QLatin1String("option"))
        return QLatin1String("<select>") + inner + QLatin1String("</select>");
    return inner;
}

// Pseudo-classes a sample cannot hold on its own: the label names them instead.
QStringList unpinnedStates(const CompoundSelector &c)
{
    static const QStringList userStates = {
        QStringLiteral("hover"), QStringLiteral("focus"), QStringLiteral("focus-visible"),
        QStringLiteral("focus-within"), QStringLiteral("active"), QStringLiteral("visited"),
        QStringLiteral("target")};
    QStringList states;
    for (const QString &p : c.pseudoClasses) {
        if (userStates.contains(p))
            states << QLatin1Char(':') + p;
    }
    return states;
}

} // namespace

// Fills current until white space, a combinator or the end of the text closes it through finish.
// For "ul > li.x" the first space closes ul, ">" waits in pending, the second space changes
// nothing since no compound has begun, and the end adds ">" and then li with class x.
ComplexSelector parseComplexSelector(const QString &text)
{
    ComplexSelector result;
    CompoundSelector current;
    bool started = false;
    QChar pending; // a combinator waiting for the next compound
    const auto finish = [&] {
        if (!started)
            return;
        // Keeps combinators exactly one shorter than compounds, which modernSampleHtml counts on
        // when it indexes them. A combinator before the first compound is dropped, and a null
        // pending means that only white space stood between the two.
        if (!result.compounds.isEmpty())
            result.combinators << (pending.isNull() ? QLatin1Char(' ') : pending);
        result.compounds << current;
        current = CompoundSelector();
        started = false;
        pending = QChar();
    };
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            finish();
            ++i;
        } else if (c == QLatin1Char('>') || c == QLatin1Char('+') || c == QLatin1Char('~')) {
            finish();
            pending = c;
            ++i;
        } else if (c == QLatin1Char('*') || c == QLatin1Char('&') || c == QLatin1Char('|')) {
            // These add no name but do begin a compound, so "*" gives one with an empty tag, for
            // which elementFor chooses an element.
            started = true;
            ++i;
        } else if (c == QLatin1Char('.')) {
            ++i;
            const QString name = readName(text, i);
            if (!name.isEmpty())
                current.classes << name;
            started = true;
        } else if (c == QLatin1Char('#')) {
            ++i;
            current.id = readName(text, i);
            started = true;
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = pastClosing(text, i);
            // end lies just past the closing bracket, so the length leaves out both brackets:
            // "[a=b]" at 0 has end 5, and the three characters from 1 are "a=b".
            current.attributes << parseAttribute(text.mid(i + 1, end - i - 2));
            i = end;
            started = true;
        } else if (c == QLatin1Char(':')) {
            const bool element = i + 1 < text.size() && text.at(i + 1) == QLatin1Char(':');
            i += element ? 2 : 1;
            QString name = readName(text, i).toLower();
            if (i < text.size() && text.at(i) == QLatin1Char('(')) {
                const qsizetype end = pastClosing(text, i);
                // The arguments stay part of the name, so ":not(:checked)" is stored whole and
                // does not equal "checked" in the later tests; the sample is not checked by
                // mistake. Skipping them in one step also keeps their commas and combinators out
                // of the outer selector.
                name += text.mid(i, end - i);
                i = end;
            }
            // The old one-colon forms of the pseudo-elements.
            if (element || name == QLatin1String("before") || name == QLatin1String("after")
                || name == QLatin1String("first-line") || name == QLatin1String("first-letter"))
                current.pseudoElement = name;
            else
                current.pseudoClasses << name;
            started = true;
        } else if (CharClass::isNameChar(c) || c == QLatin1Char('\\')) {
            current.tag = readName(text, i).toLower();
            started = true;
        } else {
            // Anything else (a stray character) is skipped, never looped on.
            ++i;
        }
    }
    finish();
    return result;
}

QStringList splitSelectorList(const QString &text)
{
    QStringList parts;
    qsizetype from = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
            // Jumping over the whole group hides its commas: "a, :is(b, c)" splits into "a" and
            // ":is(b, c)".
            i = pastClosing(text, i);
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            qsizetype j = i + 1;
            while (j < text.size() && text.at(j) != c)
                j += text.at(j) == QLatin1Char('\\') ? 2 : 1;
            // For a quote that never closes this lands beyond the end and stops the loop; the text
            // since the last comma is still added below.
            i = j + 1;
        } else if (c == QLatin1Char('\\')) {
            i += 2;
        } else if (c == QLatin1Char(',')) {
            parts << text.mid(from, i - from).trimmed();
            from = ++i;
        } else {
            ++i;
        }
    }
    // Runs even when nothing is left, so "a," gives "a" and an empty part, and an empty text gives
    // one empty part.
    parts << text.mid(from).trimmed();
    return parts;
}

bool isClassicSelector(const QString &selector)
{
    const qsizetype colon = selector.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        // "A:visited" and the like: the anchor sample shows them.
        if (colon != 1 || (selector.at(0) != QLatin1Char('a') && selector.at(0) != QLatin1Char('A')))
            return false;
        for (qsizetype i = 2; i < selector.size(); ++i) {
            if (!CharClass::isNameChar(selector.at(i)))
                return false;
        }
        return true;
    }
    for (const QChar c : selector) {
        if (!CharClass::isNameChar(c) && c != QLatin1Char('.') && c != QLatin1Char('#') && c != QLatin1Char(' ')
            && c != QLatin1Char('\\'))
            return false;
    }
    // An html or body tag in the page would hand its class or id to the page's own root or
    // body ("html.is-reveal-open" fixing the whole page in place), and "html.x body" would
    // make a tag of "html.x": beyond the bare names, the page itself shows those. Parsed
    // only when the names are there: this runs for every selector of every preview.
    if (!selector.contains(QLatin1String("html"), Qt::CaseInsensitive)
        && !selector.contains(QLatin1String("body"), Qt::CaseInsensitive))
        return true;
    const ComplexSelector complex = parseComplexSelector(selector);
    // "html" alone equals its own tag and stays classic, while "html.x" differs from it and "html
    // .x" has two compounds, so both are refused. ".body-text" got here because of the letters in
    // its name, but it has no tag and passes.
    if (complex.compounds.size() > 1 || (complex.compounds.size() == 1 && !complex.compounds.front().tag.isEmpty()
                                         && selector.trimmed().compare(complex.compounds.front().tag,
                                                                       Qt::CaseInsensitive) != 0)) {
        for (const CompoundSelector &c : complex.compounds) {
            if (appliesToPage(c))
                return false;
        }
    }
    return true;
}

bool isWellFormedSelector(const QString &selector)
{
    qsizetype i = 0;
    while (i < selector.size()) {
        const QChar c = selector.at(i);
        if (c == QLatin1Char('[') || c == QLatin1Char('(')) {
            const qsizetype end = pastClosing(selector, i);
            // pastClosing returns the size both for a group that never closes and for one that
            // closes on the last character, so that character decides: "a[b]" passes and "a[b"
            // does not.
            if (end >= selector.size() && selector.back() != (c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char(')')))
                return false;
            i = end;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            i += 2;
            continue;
        }
        // Quotes are missing here on purpose of the check: inside brackets they are skipped with
        // the group, so one met here stands outside and makes the text plain.
        const bool allowed = CharClass::isNameChar(c) || c.isSpace() || QStringView(u".#:*>+~&|,").contains(c);
        if (!allowed)
            return false;
        ++i;
    }
    // An empty text also ends here, as it holds nothing to refuse.
    return true;
}

QString modernSampleHtml(const QString &selector, const QString &label)
{
    const ComplexSelector complex = parseComplexSelector(selector);
    // Text without a compound, such as a lone ">", leaves no element to style, so just the label
    // is shown.
    if (complex.compounds.isEmpty())
        return escaped(label) + QLatin1String("<BR>");
    const CompoundSelector &last = complex.compounds.constLast();
    if (appliesToPage(last))
        return QLatin1String("<DIV>") + escaped(label + QStringLiteral(" (applies to the page itself)"))
            + QLatin1String("</DIV>");
    // The label names the states the sample cannot show by itself: for "b:hover" it gains " (state
    // :hover)".
    QString text = label;
    const QStringList states = unpinnedStates(last);
    if (!states.isEmpty())
        text += QLatin1String(" (state ") + states.join(QLatin1String(", ")) + QLatin1Char(')');
    // Ancestors enclose what follows them, siblings stand before it; built in one pass.
    QString html;
    QStringList closing;
    // In "ul > li + li" the ul is opened and its end tag put aside, the first li is opened and
    // closed at once because "+" follows it, and the labelled li comes next, inside the ul and
    // right after its sibling.
    for (qsizetype k = 0; k + 1 < complex.compounds.size(); ++k) {
        const CompoundSelector &c = complex.compounds.at(k);
        if (appliesToPage(c))
            continue;
        const QString element = elementFor(c);
        html += startTag(element, attributesOf(c, element));
        // A void element has no end tag, so an empty text takes its place in either branch.
        const QString close = isVoid(element) ? QString() : endTag(element);
        const QChar combinator = complex.combinators.at(k);
        if (combinator == QLatin1Char('+') || combinator == QLatin1Char('~'))
            html += close;
        else
            closing << close;
    }
    // Only a selector with a single compound may get a default parent; a longer one has its
    // surroundings from the loop above.
    html += sampleElement(last, text, complex.compounds.size() == 1);
    // Backwards, so that the element opened last is closed first and the nesting holds.
    for (qsizetype k = closing.size() - 1; k >= 0; --k)
        html += closing.at(k);
    return html;
}
