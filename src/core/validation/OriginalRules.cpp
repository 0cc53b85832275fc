/*
 * Runs fixed text tests on one selector or one entry and appends what they find to the caller's
 * list. CheckEntry drives the entry side: it lowers the name, strips the importance marker, then
 * sends the value through the colour, unit, font, quotation, border and catalogue tests in that
 * order, so one value can earn several findings. The catalogue step compares the value with the
 * property's choices and passes it to the numeric or URL test when it meets a special choice. The
 * tests compare and count characters without parsing CSS, and keep no state besides the findings
 * list.
 */
#include "core/validation/OriginalRules.h"
#include "core/validation/ValidationText.h"

#include "core/catalogue/PropertyCatalogue.h"
#include "core/catalogue/PropertyFacts.h"
#include "core/color/ColorTables.h"
#include "core/css/Importance.h"
#include "core/util/AsciiText.h"
#include "core/util/CharClass.h"
#include "core/util/OneOf.h"

#include <QCoreApplication>

namespace {

const QLatin1Char kDoubleQuote('"');
const QLatin1Char kApostrophe('\'');

// Optional sign and at least one decimal digit, nothing else.
bool isSignedDigits(QStringView text)
{
    qsizetype i = 0;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    // Empty text and a lone sign stop here, so "+" is not a number.
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i) {
        if (!CharClass::isDigit(text.at(i)))
            return false;
    }
    return true;
}

// A whole integer above zero, whatever its size; anything else counts as zero.
bool isPositiveInteger(QStringView text)
{
    if (!isSignedDigits(text) || text.startsWith(QLatin1Char('-')))
        return false;
    // Looking for one non-zero digit avoids a conversion that could overflow: "000" counts as
    // zero, "0010" and a thirty-digit number as positive.
    for (QChar c : text) {
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return true;
    }
    return false;
}

} // namespace

// ---- small text tests

bool OriginalRules::IsWholeNumber(QStringView text)
{
    // A sign is allowed but a decimal point is not: "-1" passes, "1.5" fails.
    return isSignedDigits(text);
}

// Accepts "12", "-1.5", ".5", "5." and "1e3"; rejects empty text, a lone ".", "1e" and a number
// with anything after it.
bool OriginalRules::IsNumber(QStringView text)
{
    if (isSignedDigits(text))
        return true;
    // sign, digits with "." as the decimal separator whatever the locale, exponent
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    // Counts digits on both sides of the point, so either side may be missing but not both.
    qsizetype digits = 0;
    while (i < n && CharClass::isDigit(text.at(i))) {
        ++i;
        ++digits;
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && CharClass::isDigit(text.at(i))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    // Once an "e" follows the digits, an exponent must be complete: "1em" fails here because no
    // digit comes after the "e".
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            ++i;
        qsizetype expDigits = 0;
        while (i < n && CharClass::isDigit(text.at(i))) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    // Leftover text means the whole was not a number: "12px" stops at 2 of 4 characters.
    return i == n;
}

bool OriginalRules::IsKnownProperty(const QString &name)
{
    return PropertyCatalogue::FindPropertyLine(name, 0) >= 0;
}

bool OriginalRules::HasQuote(QStringView text)
{
    return text.contains(kDoubleQuote) || text.contains(kApostrophe);
}

// Callers use the count for parity (quotation marks) or to tell how many parts a value has
// (commas, spaces).
int OriginalRules::CountChar(QStringView text, QChar c)
{
    return int(text.count(c));
}

// Removes both kinds of quotation mark wherever they stand, not just a surrounding pair.
QString OriginalRules::StripQuotes(QStringView text)
{
    QString result = text.toString();
    result.remove(kDoubleQuote);
    result.remove(kApostrophe);
    return result;
}

// Appends in the order of discovery, without sorting or dropping duplicates; TodaysRules relies on
// this list to gather explanations.
void OriginalRules::AddFinding(const QString &selector, const QString &property, const QString &value,
                               int index, const QString &message, FindingKind kind)
{
    m_findings.append(TError{selector, property, value, index, message, kind});
}

// ---- selectors

void OriginalRules::CheckSelector(const QString &S, int i, const QString &label)
{
    // The tests read S while findings show the label, so a caller may pass a shortened S and still
    // have the full rule named.
    const QString &shown = label.isEmpty() ? S : label;
    const qsizetype dot = S.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        // The size test comes first because the selector may end in the dot.
        if (dot + 1 < S.size() && CharClass::isDigit(S.at(dot + 1)))
            AddFinding(shown, QString(), QString(), i,
                       QCoreApplication::translate("CSSValidate", "Class names must not begin with a digit"), FindingKind::Error);
        // Something must stand before the dot: "a.hover" may be a mistyped "a:hover", while
        // ".hover" alone is taken as a class. The rest must equal one of the four words exactly,
        // so "a.hover span" raises no query.
        if (dot > 0) {
            const QString rest = AsciiText::toLower(QStringView(S).mid(dot + 1));
            if (isOneOf(rest, "link", "active", "hover", "visited"))
                AddFinding(shown, QString(), QString(), i,
                           QCoreApplication::translate("CSSValidate", "If %1 is intended to be a pseudo class, replace the "
                                                       "preceding dot with a colon (:)")
                               .arg(quoted(rest)),
                           FindingKind::Query);
        }
    }
    // Tested independently of the dot, so ".1a#2b" gets both the class and the ID error.
    const qsizetype hash = S.indexOf(QLatin1Char('#'));
    if (hash >= 0 && hash + 1 < S.size() && CharClass::isDigit(S.at(hash + 1)))
        AddFinding(shown, QString(), QString(), i, QCoreApplication::translate("CSSValidate", "ID names must not begin with a digit"),
                   FindingKind::Error);
}

// ---- entries

void OriginalRules::CheckEntry(const QString &S, int i, const QString &entryName,
                             const QString &entryValue)
{
    // The name is lowered for the lookups and the findings; the value keeps its letter case for
    // the messages, with a lowered copy beside it for comparisons.
    const QString name = AsciiText::toLower(entryName);
    const QString value = RemoveImportant(entryValue);
    const QString lowValue = AsciiText::toLower(value);
    const bool isColor = name.contains(QLatin1String("color"));

    // An unlisted name is reported but its value is still tested; only the catalogue lookups are
    // left out, since there is no line to look up.
    const bool listed = IsKnownProperty(name);
    if (!listed)
        AddFinding(S, name, QString(), i,
                   QCoreApplication::translate("CSSValidate", "Property name %1 is not recognized").arg(quoted(name)),
                   FindingKind::Query);

    // An empty value gets this one error and no more, as the later tests all examine the value's
    // text.
    if (value.isEmpty()) {
        AddFinding(S, name, value, i,
                   QCoreApplication::translate("CSSValidate", "Property %1 has no value").arg(quoted(name)),
                   FindingKind::Error);
        return;
    }

    // A keyword the catalogue offers for this property (transparent, invert) is no
    // colour to check; flagging it would report the editor's own choice as an error.
    const int catalogueLine = listed ? PropertyCatalogue::FindPropertyLine(name, 0) : -1;
    const bool catalogueKeyword =
        catalogueLine >= 0 && PropertyCatalogue::choicesOfLine(catalogueLine).contains(lowValue)
        && !PropertyCatalogue::SpecialChoice(lowValue);
    if (isColor && !catalogueKeyword) {
        if (value.contains(QLatin1String("rgb")))
            CheckRgbValue(S, name, value, i);
        else
            CheckColorValue(S, name, value, i);
    }

    // "12" is flagged for a property that needs a unit, while "0", "1.5" and "12px" are not whole
    // positive integers and pass by.
    if (isPositiveInteger(lowValue) && name != QLatin1String("font-weight") && !isUnitlessProperty(name))
        AddFinding(S, name, value, i,
                   QCoreApplication::translate("CSSValidate", "Non-zero numeric values must specify a unit of measurement such as "
                                  "\"pt\" or \"%\""),
                   FindingKind::Error);

    if (name == QLatin1String("font-family"))
        CheckFontFamily(S, name, value, i);

    // Colour values are left out because CheckColorValue and CheckRgbValue have their own message
    // for quotation marks.
    if (!isColor) {
        if (name != QLatin1String("font-family") && !lowValue.contains(QLatin1String("url("))
            && HasQuote(value))
            AddFinding(S, name, value, i,
                       QCoreApplication::translate("CSSValidate", "Values other than URLs, user-defined strings and font names "
                                      "containing spaces should not use quotation marks"),
                       FindingKind::Error);
        // Each kind of mark is counted on its own, so a value opened with " and closed with ' has
        // one of each and gets this message twice.
        const QString unmatched = QCoreApplication::translate("CSSValidate", "Value contains unmatched quotation marks");
        if (CountChar(value, kDoubleQuote) % 2 == 1)
            AddFinding(S, name, value, i, unmatched, FindingKind::Error);
        if (CountChar(value, kApostrophe) % 2 == 1)
            AddFinding(S, name, value, i, unmatched, FindingKind::Error);
    }

    // Exactly two spaces make split() return three fields, which keeps the at(0) to at(2) calls
    // below in range. "1px solid red" gives width "1px", style "solid" and color "red".
    if (isBorderShorthand(name) && CountChar(value, QLatin1Char(' ')) == 2) {
        const QStringList fields = value.split(QLatin1Char(' '));
        const QString &width = fields.at(0);
        const QString &style = fields.at(1);
        const QString &color = fields.at(2);
        if (!borderStyles().contains(AsciiText::toLower(style)))
            // No space before "for": the report has always read this way.
            AddFinding(S, name, value, i,
                       QCoreApplication::translate("CSSValidate", "Value %1for style is unrecognized").arg(quoted(style)),
                       FindingKind::Error);
        // The colour findings carry the colour field alone as their value; those for style and
        // width carry the whole shorthand.
        if (color.contains(QLatin1String("rgb")))
            CheckRgbValue(S, name, color, i);
        else
            CheckColorValue(S, name, color, i);
        // A width is a keyword or anything that starts with a digit. The emptiness test guards
        // at(0), since split() keeps empty fields.
        if (!isOneOf(AsciiText::toLower(width), "thin", "medium", "thick")
            && !(!width.isEmpty() && CharClass::isDigit(width.at(0))))
            AddFinding(S, name, value, i,
                       QCoreApplication::translate("CSSValidate", "Value %1 for width is unrecognized").arg(quoted(width)),
                       FindingKind::Error);
    }

    // CheckCatalogueValue uses the property's catalogue line without testing it, so it must be
    // called for listed names only.
    if (listed)
        CheckCatalogueValue(S, name, value, i);
}

// Tries the colour names first and then decides by length which message fits, so a value with
// several faults mostly gets the one for its length.
void OriginalRules::CheckColorValue(const QString &S, const QString &name, const QString &v, int i)
{
    // The colour table's names, in any letter case: the sixteen of old HTML (the
    // CssColorNames) and every other named CSS colour.
    if (findColorName(v) >= 0)
        return;
    const QString lower = AsciiText::toLower(v);

    const qsizetype length = v.size();
    // The lengths of "#rgb" and "#rrggbb". The first character outside the set is reported and
    // ends the test: "#ggg" yields one finding, not three.
    if (length == 4 || length == 7) {
        static const QLatin1String hexChars("#0123456789abcdef");
        for (qsizetype k = 0; k < length; ++k) {
            if (!hexChars.contains(lower.at(k))) {
                AddFinding(S, name, v, i,
                           QCoreApplication::translate("CSSValidate", "Invalid character %1 in color value").arg(quoted(v.at(k))),
                           FindingKind::Error);
                return;
            }
        }
        return;
    }
    // The lengths of the same two forms without "#", such as "fff" or "ff0000".
    if ((length == 3 || length == 6) && !v.contains(QLatin1Char('#'))) {
        AddFinding(S, name, v, i, QCoreApplication::translate("CSSValidate", "Hex color values must be prefixed with #"),
                   FindingKind::Error);
        return;
    }
    AddFinding(S, name, v, i, QCoreApplication::translate("CSSValidate", "Invalid CSS color name or hexadecimal color value"),
               FindingKind::Error);
    // Added to the finding above, not in place of it: "red" with its quotation marks has five
    // characters and gets both messages.
    if (HasQuote(v))
        AddFinding(S, name, v, i, QCoreApplication::translate("CSSValidate", "Values must not include quotation marks"),
                   FindingKind::Error);
}

// Counts characters without reading the numbers. The three tests are independent, so one value can
// collect up to three findings.
void OriginalRules::CheckRgbValue(const QString &S, const QString &name, const QString &v, int i)
{
    // None or three percent signs are consistent; "rgb(10%, 20, 30)" has one and is reported as
    // mixed.
    const int percents = CountChar(v, QLatin1Char('%'));
    if (percents == 1 || percents == 2)
        AddFinding(S, name, v, i, QCoreApplication::translate("CSSValidate", "Cannot mix percentage and absolute color values"),
                   FindingKind::Error);
    if (CountChar(v, QLatin1Char(',')) != 2)
        AddFinding(S, name, v, i,
                   QCoreApplication::translate("CSSValidate", "RGB() must specify three color values separated by commas"),
                   FindingKind::Error);
    if (HasQuote(v))
        AddFinding(S, name, v, i, QCoreApplication::translate("CSSValidate", "Values must not include quotation marks"),
                   FindingKind::Error);
}

// Reports at most one finding for the list: the first family that fails ends the loop. In "Arial,
// Times New Roman, Courier New", Arial passes, Times New Roman gets the advice and Courier New is
// not examined.
void OriginalRules::CheckFontFamily(const QString &S, const QString &name, const QString &v, int i)
{
    const QStringList families = v.split(QLatin1Char(','));
    for (const QString &field : families) {
        const QString f = AsciiText::trimmed(field);
        const bool hasSpace = f.contains(QLatin1Char(' '));
        if (!hasSpace) {
            if (HasQuote(f)) {
                AddFinding(S, name, v, i,
                           QCoreApplication::translate("CSSValidate", "Font family names should not be quoted unless they contain spaces"),
                           FindingKind::Advice);
                return;
            }
            continue;
        }
        // A name with spaces and quotation marks is what the rule asks for, so the next family is
        // tried.
        if (HasQuote(f))
            continue;
        // Equality with "sans serif" guarantees a space for indexOf() to find; replacing it in f
        // keeps the author's letter case, "Sans Serif" becoming "Sans-Serif".
        if (AsciiText::toLower(f) == QLatin1String("sans serif")) {
            QString fixed = f;
            fixed.replace(f.indexOf(QLatin1Char(' ')), 1, QLatin1Char('-'));
            AddFinding(S, name, v, i,
                       QCoreApplication::translate("CSSValidate", "The generic font-family name %1 is incorrect and should be replaced with %2")
                           .arg(quoted(f), quoted(fixed)),
                       FindingKind::Error);
        } else {
            AddFinding(S, name, v, i,
                       QCoreApplication::translate("CSSValidate", "Font family names containing spaces should be quoted (eg. '%1')").arg(f),
                       FindingKind::Advice);
        }
        return;
    }
}

// Settles the value in stages: exempt properties, then unitless ones, then the choices of the
// property's catalogue line.
void OriginalRules::CheckCatalogueValue(const QString &selector, const QString &name, const QString &v,
                                      int i)
{
    // Values of these properties can be lists or free text, which a comparison with single choices
    // cannot judge.
    if (isOneOf(name, "font", "font-family", "background", "list-style", "text-shadow", "zoom",
                       "content", "quotes", "page", "margin", "padding", "border", "outline",
                       "border-top", "border-right", "border-bottom", "border-left"))
        return;

    // Findings raised from here on show the selector in lower case, unlike those CheckEntry adds
    // itself.
    const QString S = AsciiText::toLower(selector);
    const QString lowValue = AsciiText::toLower(v);

    // Returns whether or not the number is right, so a unitless property is not compared with its
    // choices.
    if (isUnitlessProperty(name)) {
        if (!IsWholeNumber(lowValue))
            AddFinding(S, name, v, i,
                       QCoreApplication::translate("CSSValidate", "The %1 property requires a numeric value with no measurement unit").arg(quoted(name)),
                       FindingKind::Error);
        return;
    }

    const int line = PropertyCatalogue::FindPropertyLine(name, 0);
    const QStringList &choices = PropertyCatalogue::choicesOfLine(line);
    const QString unquoted = StripQuotes(lowValue);
    // The first special choice takes over the value and ends the search, so the order of the
    // choices decides which of them are compared literally.
    for (const QString &c : choices) {
        if (lowValue == c || unquoted == c)
            return;
        if (PropertyCatalogue::SpecialChoice(c)) {
            CheckSpecialChoice(S, name, v, c, i);
            return;
        }
    }
    // Reached when no choice equals the value and none is special; advice, not an error.
    AddFinding(S, name, v, i,
               QCoreApplication::translate("CSSValidate", "The value %1 is not recognized for the %2 property").arg(quoted(v), quoted(name)),
               FindingKind::Advice);
}

void OriginalRules::CheckSpecialChoice(const QString &S, const QString &name, const QString &v,
                                     const QString &c, int i)
{
    // These choices accept the value without a finding here; CheckEntry has already tested the
    // values of colour properties.
    if (isOneOf(c, "Color...", "Other Color...", "Other Filter...", "Advanced Filter...",
                    "Other Position..."))
        return;
    if (PropertyCatalogue::NumericChoiceGroup(c)) {
        CheckNumericValue(S, name, v, i);
        return;
    }
    // A special choice outside the groups named in this method adds no finding.
    if (isOneOf(c, "Image...", "URL...", "Other Cursor..."))
        CheckUrlValue(S, name, v, i);
}

// Takes one unit off and tests what is left: "12pt" leaves "12" and passes, "abc" has no unit and
// fails.
void OriginalRules::CheckNumericValue(const QString &S, const QString &name, const QString &v, int i)
{
    QString t = AsciiText::toLower(v);
    bool unitFound = false;
    for (const char *unit : {"pt", "pc", "px", "em", "ex", "mm", "cm", "in", "%"}) {
        const qsizetype at = t.indexOf(QLatin1String(unit));
        if (at >= 0) {
            t.remove(at, qsizetype(qstrlen(unit)));
            unitFound = true;
            break;
        }
    }
    if (!unitFound)
        t = v;
    // Trimming lets "12 pt" pass, which leaves "12 " once the unit is gone.
    if (!IsNumber(AsciiText::trimmed(t)))
        AddFinding(S, name, v, i,
                   QCoreApplication::translate("CSSValidate", "Invalid value for numeric property %1").arg(quoted(name)),
                   FindingKind::Error);
}

// Works on a lowered copy without spaces, so "URL( a.gif )" passes. It looks for "url(" and ")"
// and does not examine the address between them.
void OriginalRules::CheckUrlValue(const QString &S, const QString &name, const QString &v, int i)
{
    QString t = AsciiText::toLower(v);
    t.remove(QLatin1Char(' '));
    if (!t.contains(QLatin1String("url(")) || !t.contains(QLatin1Char(')')))
        AddFinding(S, name, v, i,
                   QCoreApplication::translate("CSSValidate", "Properties containing URLs must be formatted as \"url(myfile.htm)\""),
                   FindingKind::Error);
}
