#pragma once

#include "core/validation/OriginalRules.h"
#include "core/validation/TError.h"

#include <memory>

struct StyleSheet;
class StyleDocument;
class TodaysRules;

// Which rules a run applies.
enum class ValidationRules : quint8 {
    Today,    // today's CSS grammar, with the original messages for what it also rejects
    Original, // the original text tests alone
};

// One run of the validation engine over a sheet: it hands each selector and entry to the
// rules the run applies (OriginalRules, or TodaysRules, which call the original ones
// where they explain a finding), collects the findings, and takeFindings() hands them
// over in report order.
class CSSValidate
{
public:
    explicit CSSValidate(ValidationRules rules);
    ~CSSValidate();
    CSSValidate(const CSSValidate &) = delete;
    CSSValidate &operator=(const CSSValidate &) = delete;

    // Checks of a whole sheet; items kept whole (at-rule blocks, statements) are
    // skipped by the original rules but keep their position, which locates findings in
    // the selector list.
    void CheckSelectors(const StyleSheet &sheet);
    void CheckProperties(const StyleSheet &sheet);

    const ValidationFindings &findings() const { return m_findings; }
    // The findings sorted in report order (see CompareFindings); leaves this object empty.
    ValidationFindings takeFindings();

private:
    ValidationFindings m_findings;
    ValidationRules m_rules;
    OriginalRules m_original;
    std::unique_ptr<TodaysRules> m_today; // under today's rules only: it holds the grammar's matcher
};

// Sorts findings in report order in one pass over them (a stable counting sort
// by selector position and the two emptiness keys of CompareFindings).
void sortFindings(ValidationFindings &findings);

// Checks every rule of the sheet and returns the findings in report order.
ValidationFindings RunValidation(const StyleSheet &sheet, ValidationRules rules = ValidationRules::Today);
// The same over the document, after committing the current rule's lines.
ValidationFindings RunValidation(StyleDocument &document, ValidationRules rules = ValidationRules::Today);
