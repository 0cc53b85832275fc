#pragma once

#include "core/validation/TError.h"

#include <QString>
#include <QStringView>

#include <memory>

struct StyleSheet;
class StyleDocument;
class CssMatcher;

// Which rules a run applies.
enum class ValidationRules : quint8 {
    Today,    // today's CSS grammar, with the original messages for what it also rejects
    Original, // the original text tests alone
};

// The rule checker: a fixed set of text tests over selectors, property names
// and values, each with its own message. One object per run; it collects the
// findings, and takeFindings() hands them over in report order.
class CSSValidate
{
public:
    explicit CSSValidate(ValidationRules rules);
    ~CSSValidate();

    // Checks of a whole sheet; items kept whole (at-rule blocks, statements) are
    // skipped but keep their position, which locates findings in the selector list.
    void CheckSelectors(const StyleSheet &sheet);
    void CheckProperties(const StyleSheet &sheet);

    // label: how findings name the rule, when not by its selector.
    void CheckSelector(const QString &selector, int index, const QString &label = QString());
    // One entry as stored: name and raw value, importance marker included.
    void CheckEntry(const QString &selector, int index, const QString &entryName,
                    const QString &entryValue);

    void CheckColorValue(const QString &selector, const QString &name, const QString &value, int index);
    void CheckRgbValue(const QString &selector, const QString &name, const QString &value, int index);
    void CheckFontFamily(const QString &selector, const QString &name, const QString &value, int index);
    void CheckCatalogueValue(const QString &selector, const QString &name, const QString &value, int index);
    void CheckSpecialChoice(const QString &selector, const QString &name, const QString &value,
                            const QString &choice, int index);
    void CheckNumericValue(const QString &selector, const QString &name, const QString &value, int index);
    void CheckUrlValue(const QString &selector, const QString &name, const QString &value, int index);

    void AddFinding(const QString &selector, const QString &property, const QString &value,
                    int index, const QString &message, FindingKind kind);

    const ValidationFindings &findings() const { return m_findings; }
    // The findings sorted in report order (see CompareFindings); leaves this object empty.
    ValidationFindings takeFindings();

    // Today's rules for one entry of a rule, or a descriptor of an at-rule when atRule
    // (without "@") is given.
    void CheckEntryToday(const QString &selector, int index, const QString &entryName,
                         const QString &entryValue, const QString &atRule = QString());
    // The items of a kept-whole text (at-rule blocks, nested rules, statements).
    void CheckKeptWhole(const QString &text, int index);
    void CheckAtRuleName(const QString &selector, int index, QStringView atKeyword);
    // Today's rules: pseudo-classes and pseudo-elements the data does not know.
    void CheckPseudoSelectors(const QString &selector, int index, const QString &label);

    // Small text tests.
    static bool IsNumber(QStringView text);
    static bool IsWholeNumber(QStringView text);
    static bool IsKnownProperty(const QString &name);
    static bool HasQuote(QStringView text);
    static int CountChar(QStringView text, QChar c);
    static QString StripQuotes(QStringView text);

private:
    ValidationFindings m_findings;
    ValidationRules m_rules;
    std::unique_ptr<CssMatcher> m_matcher;
};

// Sorts findings in report order in one pass over them (a stable counting sort
// by selector position and the two emptiness keys of CompareFindings).
void sortFindings(ValidationFindings &findings);

// Checks every rule of the sheet and returns the findings in report order.
ValidationFindings RunValidation(const StyleSheet &sheet, ValidationRules rules = ValidationRules::Today);
// The same over the document, after committing the current rule's lines.
ValidationFindings RunValidation(StyleDocument &document, ValidationRules rules = ValidationRules::Today);
