/*
 * Checks a style sheet against one of two rule sets and returns the findings in sheet order.
 * RunValidation makes an engine, runs the selector pass and the property pass, and takes the
 * result; both passes add to one list that is sorted only at the end. The rule set chosen in the
 * constructor decides which checker each pass calls.
 */
#include "core/validation/CSSValidate.h"
#include "core/validation/TodaysRules.h"
#include "core/validation/ValidationText.h"

#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleSheet.h"

#include <algorithm>
#include <vector>

CSSValidate::CSSValidate(ValidationRules rules) : m_rules(rules), m_original(m_findings)
{
    // m_today stays null under the Original rules, so each pass must test m_rules before using it.
    if (rules == ValidationRules::Today)
        m_today = std::make_unique<TodaysRules>(m_findings);
}

CSSValidate::~CSSValidate() = default;

ValidationFindings CSSValidate::takeFindings()
{
    ValidationFindings result = std::move(m_findings);
    // A list that was moved from has no promised content; clearing it lets the engine start a new
    // run empty.
    m_findings.clear();
    sortFindings(result);
    return result;
}

void CSSValidate::CheckSelectors(const StyleSheet &sheet)
{
    for (int i = 0; i < sheet.rules.size(); ++i) {
        const SelectorRule &rule = sheet.rules.at(i);
        if (m_rules == ValidationRules::Original) {
            if (!rule.isVerbatim())
                m_original.CheckSelector(rule.selector, i);
        } else if (rule.isVerbatim()) {
            m_today->CheckKeptWhole(rule.verbatim, i);
        } else if (rule.selector.startsWith(QLatin1Char('@'))) {
            m_today->CheckAtRuleName(rule.selector, i, QStringView(rule.selector).mid(1));
        } else {
            m_today->CheckSelector(rule.selector, i);
        }
    }
}

void CSSValidate::CheckProperties(const StyleSheet &sheet)
{
    for (int i = 0; i < sheet.rules.size(); ++i) {
        const SelectorRule &rule = sheet.rules.at(i);
        // Rules kept verbatim have no entries to check here; under Today's rules CheckSelectors
        // has already passed them on whole.
        if (rule.isVerbatim())
            continue;
        if (m_rules == ValidationRules::Original) {
            for (const PropertyEntry &entry : rule.entries)
                m_original.CheckEntry(rule.selector, i, entry.name(), entry.value());
            continue;
        }
        // A flat at-rule block (@font-face, @page) holds descriptors.
        QString atRule;
        if (rule.selector.startsWith(QLatin1Char('@')))
            atRule = atKeywordOf(rule.selector);
        for (const PropertyEntry &entry : rule.entries)
            m_today->CheckEntry(rule.selector, i, entry.name(), entry.value(), atRule);
    }
}

// ---- order and runs

void sortFindings(ValidationFindings &findings)
{
    if (findings.size() < 2)
        return;
    const auto [lo, hi] = std::minmax_element(
        findings.cbegin(), findings.cend(),
        [](const TError &a, const TError &b) { return a.SelectorIndex < b.SelectorIndex; });
    // Computed in 64 bits so that the difference of two indexes cannot overflow.
    const qint64 span = qint64(hi->SelectorIndex) - lo->SelectorIndex + 1;
    // Indexes come from list positions; anything sparser falls back to a comparison sort.
    if (span > 4 * qint64(findings.size()) + 1024) {
        std::stable_sort(findings.begin(), findings.end(), CompareFindings);
        return;
    }
    // Copied out now because lo points into findings, whose elements are moved away below.
    const qint32 base = lo->SelectorIndex;
    auto bucketOf = [base](const TError &e) {
        // Four buckets per selector: no property or value, property only, value only, both. With
        // base 3, a finding for selector 5 with both lands in 2 * 4 + 3 = 11.
        return qsizetype(e.SelectorIndex - base) * 4 + (e.ValueText.isEmpty() ? 0 : 2)
            + (e.PropertyName.isEmpty() ? 0 : 1);
    };
    std::vector<qsizetype> start(size_t(span) * 4 + 1, 0);
    for (const TError &e : findings)
        ++start[size_t(bucketOf(e)) + 1];
    // Turns counts into first positions: two findings in bucket 0 and one in bucket 1 give 0, 2,
    // 3. Each placement then advances its bucket's position, so equal findings keep their order.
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
