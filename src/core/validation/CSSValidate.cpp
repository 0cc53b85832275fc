#include "core/validation/CSSValidate.h"
#include "core/validation/ValidationText.h"

#include "core/color/ColorTables.h"

#include "core/catalogue/PropertyCatalogue.h"
#include "core/css/Importance.h"
#include "core/grammar/CssGrammar.h"
#include "core/catalogue/PropertyFacts.h"
#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleSheet.h"
#include "core/util/AsciiText.h"
#include "core/util/CharClass.h"
#include "core/util/OneOf.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace {

const QLatin1Char kDoubleQuote('"');
const QLatin1Char kApostrophe('\'');

QString quoted(const QString &text)
{
    return kDoubleQuote + text + kDoubleQuote;
}

// Optional sign and at least one decimal digit, nothing else.
bool isSignedDigits(QStringView text)
{
    qsizetype i = 0;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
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
    for (QChar c : text) {
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return true;
    }
    return false;
}

} // namespace

QString atKeywordOf(QStringView text)
{
    if (text.startsWith(QLatin1Char('@')))
        text = text.mid(1);
    qsizetype end = 0;
    while (end < text.size() && (text.at(end).isLetterOrNumber() || text.at(end) == QLatin1Char('-')
                                 || text.at(end) == QLatin1Char('_')))
        ++end;
    return AsciiText::toLower(text.left(end));
}

QString selectorOutsideQuotes(const QString &selector)
{
    QString out = selector;
    QChar quote;
    int brackets = 0;
    for (qsizetype k = 0; k < out.size(); ++k) {
        const QChar c = out.at(k);
        if (c == QLatin1Char('\\') && k + 1 < out.size()) {
            ++k;
            continue;
        }
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out[k] = QLatin1Char(' ');
        } else if (c == kDoubleQuote || c == kApostrophe) {
            quote = c;
            out[k] = QLatin1Char(' ');
        } else if (c == QLatin1Char('[')) {
            ++brackets;
        } else if (c == QLatin1Char(']') && brackets > 0) {
            --brackets;
        } else if (brackets > 0) {
            out[k] = QLatin1Char(' ');
        }
    }
    return out;
}

// ---- small text tests

bool CSSValidate::IsWholeNumber(QStringView text)
{
    return isSignedDigits(text);
}

bool CSSValidate::IsNumber(QStringView text)
{
    if (isSignedDigits(text))
        return true;
    // sign, digits with "." as the decimal separator whatever the locale, exponent
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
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
    return i == n;
}

bool CSSValidate::IsKnownProperty(const QString &name)
{
    return PropertyCatalogue::FindPropertyLine(name, 0) >= 0;
}

bool CSSValidate::HasQuote(QStringView text)
{
    return text.contains(kDoubleQuote) || text.contains(kApostrophe);
}

int CSSValidate::CountChar(QStringView text, QChar c)
{
    return int(text.count(c));
}

QString CSSValidate::StripQuotes(QStringView text)
{
    QString result = text.toString();
    result.remove(kDoubleQuote);
    result.remove(kApostrophe);
    return result;
}

CSSValidate::CSSValidate(ValidationRules rules) : m_rules(rules)
{
    if (rules == ValidationRules::Today)
        m_matcher = std::make_unique<CssMatcher>();
}

CSSValidate::~CSSValidate() = default;

// ---- findings

void CSSValidate::AddFinding(const QString &selector, const QString &property, const QString &value,
                             int index, const QString &message, FindingKind kind)
{
    m_findings.append(TError{selector, property, value, index, message, kind});
}

ValidationFindings CSSValidate::takeFindings()
{
    ValidationFindings result = std::move(m_findings);
    m_findings.clear();
    sortFindings(result);
    return result;
}

// ---- selectors

void CSSValidate::CheckSelectors(const StyleSheet &sheet)
{
    for (int i = 0; i < sheet.rules.size(); ++i) {
        const SelectorRule &rule = sheet.rules.at(i);
        if (m_rules == ValidationRules::Original) {
            if (!rule.isVerbatim())
                CheckSelector(rule.selector, i);
        } else if (rule.isVerbatim()) {
            CheckKeptWhole(rule.verbatim, i);
        } else if (rule.selector.startsWith(QLatin1Char('@'))) {
            CheckAtRuleName(rule.selector, i, QStringView(rule.selector).mid(1));
        } else {
            CheckSelector(rule.selector, i);
        }
    }
}

void CSSValidate::CheckSelector(const QString &selector, int i, const QString &label)
{
    const QString &shown = label.isEmpty() ? selector : label;
    // Today's rules look past attribute values and strings: «a[href="#1"]» names no ID.
    const QString S = m_rules == ValidationRules::Today ? selectorOutsideQuotes(selector) : selector;
    const qsizetype dot = S.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        if (dot + 1 < S.size() && CharClass::isDigit(S.at(dot + 1)))
            AddFinding(shown, QString(), QString(), i,
                       QCoreApplication::translate("CSSValidate", "Class names must not begin with a digit"), FindingKind::Error);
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
    const qsizetype hash = S.indexOf(QLatin1Char('#'));
    if (hash >= 0 && hash + 1 < S.size() && CharClass::isDigit(S.at(hash + 1)))
        AddFinding(shown, QString(), QString(), i, QCoreApplication::translate("CSSValidate", "ID names must not begin with a digit"),
                   FindingKind::Error);
    if (m_rules == ValidationRules::Today)
        CheckPseudoSelectors(S, i, shown);
}

void CSSValidate::CheckPseudoSelectors(const QString &S, int i, const QString &shown)
{
    const CssGrammar &grammar = CssGrammar::instance();
    for (qsizetype k = 0; k < S.size(); ++k) {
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

// ---- properties

void CSSValidate::CheckProperties(const StyleSheet &sheet)
{
    for (int i = 0; i < sheet.rules.size(); ++i) {
        const SelectorRule &rule = sheet.rules.at(i);
        if (rule.isVerbatim())
            continue;
        if (m_rules == ValidationRules::Original) {
            for (const PropertyEntry &entry : rule.entries)
                CheckEntry(rule.selector, i, entry.name(), entry.value());
            continue;
        }
        // A flat at-rule block (@font-face, @page) holds descriptors.
        QString atRule;
        if (rule.selector.startsWith(QLatin1Char('@')))
            atRule = atKeywordOf(rule.selector);
        for (const PropertyEntry &entry : rule.entries)
            CheckEntryToday(rule.selector, i, entry.name(), entry.value(), atRule);
    }
}

void CSSValidate::CheckEntry(const QString &S, int i, const QString &entryName,
                             const QString &entryValue)
{
    const QString name = AsciiText::toLower(entryName);
    const QString value = RemoveImportant(entryValue);
    const QString lowValue = AsciiText::toLower(value);
    const bool isColor = name.contains(QLatin1String("color"));

    const bool listed = IsKnownProperty(name);
    if (!listed)
        AddFinding(S, name, QString(), i,
                   QCoreApplication::translate("CSSValidate", "Property name %1 is not recognized").arg(quoted(name)),
                   FindingKind::Query);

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

    if (isPositiveInteger(lowValue) && name != QLatin1String("font-weight") && !isUnitlessProperty(name))
        AddFinding(S, name, value, i,
                   QCoreApplication::translate("CSSValidate", "Non-zero numeric values must specify a unit of measurement such as "
                                  "\"pt\" or \"%\""),
                   FindingKind::Error);

    if (name == QLatin1String("font-family"))
        CheckFontFamily(S, name, value, i);

    if (!isColor) {
        if (name != QLatin1String("font-family") && !lowValue.contains(QLatin1String("url("))
            && HasQuote(value))
            AddFinding(S, name, value, i,
                       QCoreApplication::translate("CSSValidate", "Values other than URLs, user-defined strings and font names "
                                      "containing spaces should not use quotation marks"),
                       FindingKind::Error);
        const QString unmatched = QCoreApplication::translate("CSSValidate", "Value contains unmatched quotation marks");
        if (CountChar(value, kDoubleQuote) % 2 == 1)
            AddFinding(S, name, value, i, unmatched, FindingKind::Error);
        if (CountChar(value, kApostrophe) % 2 == 1)
            AddFinding(S, name, value, i, unmatched, FindingKind::Error);
    }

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
        if (color.contains(QLatin1String("rgb")))
            CheckRgbValue(S, name, color, i);
        else
            CheckColorValue(S, name, color, i);
        if (!isOneOf(AsciiText::toLower(width), "thin", "medium", "thick")
            && !(!width.isEmpty() && CharClass::isDigit(width.at(0))))
            AddFinding(S, name, value, i,
                       QCoreApplication::translate("CSSValidate", "Value %1 for width is unrecognized").arg(quoted(width)),
                       FindingKind::Error);
    }

    if (listed)
        CheckCatalogueValue(S, name, value, i);
}

void CSSValidate::CheckColorValue(const QString &S, const QString &name, const QString &v, int i)
{
    // The colour table's names, in any letter case: the sixteen of old HTML (the
    // CssColorNames) and every other named CSS colour.
    if (findColorName(v) >= 0)
        return;
    const QString lower = AsciiText::toLower(v);

    const qsizetype length = v.size();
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
    if ((length == 3 || length == 6) && !v.contains(QLatin1Char('#'))) {
        AddFinding(S, name, v, i, QCoreApplication::translate("CSSValidate", "Hex color values must be prefixed with #"),
                   FindingKind::Error);
        return;
    }
    AddFinding(S, name, v, i, QCoreApplication::translate("CSSValidate", "Invalid CSS color name or hexadecimal color value"),
               FindingKind::Error);
    if (HasQuote(v))
        AddFinding(S, name, v, i, QCoreApplication::translate("CSSValidate", "Values must not include quotation marks"),
                   FindingKind::Error);
}

void CSSValidate::CheckRgbValue(const QString &S, const QString &name, const QString &v, int i)
{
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

void CSSValidate::CheckFontFamily(const QString &S, const QString &name, const QString &v, int i)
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
        if (HasQuote(f))
            continue;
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

void CSSValidate::CheckCatalogueValue(const QString &selector, const QString &name, const QString &v,
                                      int i)
{
    if (isOneOf(name, "font", "font-family", "background", "list-style", "text-shadow", "zoom",
                       "content", "quotes", "page", "margin", "padding", "border", "outline",
                       "border-top", "border-right", "border-bottom", "border-left"))
        return;

    const QString S = AsciiText::toLower(selector);
    const QString lowValue = AsciiText::toLower(v);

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
    for (const QString &c : choices) {
        if (lowValue == c || unquoted == c)
            return;
        if (PropertyCatalogue::SpecialChoice(c)) {
            CheckSpecialChoice(S, name, v, c, i);
            return;
        }
    }
    AddFinding(S, name, v, i,
               QCoreApplication::translate("CSSValidate", "The value %1 is not recognized for the %2 property").arg(quoted(v), quoted(name)),
               FindingKind::Advice);
}

void CSSValidate::CheckSpecialChoice(const QString &S, const QString &name, const QString &v,
                                     const QString &c, int i)
{
    if (isOneOf(c, "Color...", "Other Color...", "Other Filter...", "Advanced Filter...",
                    "Other Position..."))
        return;
    if (PropertyCatalogue::NumericChoiceGroup(c)) {
        CheckNumericValue(S, name, v, i);
        return;
    }
    if (isOneOf(c, "Image...", "URL...", "Other Cursor..."))
        CheckUrlValue(S, name, v, i);
}

void CSSValidate::CheckNumericValue(const QString &S, const QString &name, const QString &v, int i)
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
    if (!IsNumber(AsciiText::trimmed(t)))
        AddFinding(S, name, v, i,
                   QCoreApplication::translate("CSSValidate", "Invalid value for numeric property %1").arg(quoted(name)),
                   FindingKind::Error);
}

void CSSValidate::CheckUrlValue(const QString &S, const QString &name, const QString &v, int i)
{
    QString t = AsciiText::toLower(v);
    t.remove(QLatin1Char(' '));
    if (!t.contains(QLatin1String("url(")) || !t.contains(QLatin1Char(')')))
        AddFinding(S, name, v, i,
                   QCoreApplication::translate("CSSValidate", "Properties containing URLs must be formatted as \"url(myfile.htm)\""),
                   FindingKind::Error);
}

// ---- order and runs

void sortFindings(ValidationFindings &findings)
{
    if (findings.size() < 2)
        return;
    const auto [lo, hi] = std::minmax_element(
        findings.cbegin(), findings.cend(),
        [](const TError &a, const TError &b) { return a.SelectorIndex < b.SelectorIndex; });
    const qint64 span = qint64(hi->SelectorIndex) - lo->SelectorIndex + 1;
    // Indexes come from list positions; anything sparser falls back to a comparison sort.
    if (span > 4 * qint64(findings.size()) + 1024) {
        std::stable_sort(findings.begin(), findings.end(), CompareFindings);
        return;
    }
    const qint32 base = lo->SelectorIndex;
    auto bucketOf = [base](const TError &e) {
        return qsizetype(e.SelectorIndex - base) * 4 + (e.ValueText.isEmpty() ? 0 : 2)
            + (e.PropertyName.isEmpty() ? 0 : 1);
    };
    std::vector<qsizetype> start(size_t(span) * 4 + 1, 0);
    for (const TError &e : findings)
        ++start[size_t(bucketOf(e)) + 1];
    for (size_t b = 1; b < start.size(); ++b)
        start[b] += start[b - 1];
    ValidationFindings sorted(findings.size());
    for (TError &e : findings)
        sorted[start[size_t(bucketOf(e))]++] = std::move(e);
    findings = std::move(sorted);
}

ValidationFindings RunValidation(const StyleSheet &sheet, ValidationRules rules)
{
    CSSValidate engine(rules);
    engine.CheckSelectors(sheet);
    engine.CheckProperties(sheet);
    return engine.takeFindings();
}

ValidationFindings RunValidation(StyleDocument &document, ValidationRules rules)
{
    return RunValidation(document.committedSheet(), rules);
}
