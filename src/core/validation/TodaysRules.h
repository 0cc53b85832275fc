#pragma once

#include "core/validation/OriginalRules.h"
#include "core/validation/TError.h"

#include <QString>
#include <QStringView>

#include <memory>

class CssMatcher;

// Today's rules: entries matched against the CSS grammar, with the original rules'
// messages kept for what the grammar also rejects, pseudo-classes and at-rules checked
// against the grammar's data, and the rules inside items kept whole (at-rule blocks,
// nested rules) walked and checked. Findings go to a list the caller owns.
class TodaysRules
{
public:
    explicit TodaysRules(ValidationFindings &findings);
    ~TodaysRules();
    TodaysRules(const TodaysRules &) = delete;
    TodaysRules &operator=(const TodaysRules &) = delete;

    // The original class and ID tests, looking past strings and attribute values
    // («a[href="#1"]» names no ID), then the pseudo-classes. label: how findings name the
    // rule, when not by its selector.
    void CheckSelector(const QString &selector, int index, const QString &label = QString());
    // One entry of a rule, or a descriptor of an at-rule when atRule (without "@") is given.
    void CheckEntry(const QString &selector, int index, const QString &entryName, const QString &entryValue,
                    const QString &atRule = QString());
    // The items of a kept-whole text (at-rule blocks, nested rules, statements).
    void CheckKeptWhole(const QString &text, int index);
    void CheckAtRuleName(const QString &selector, int index, QStringView atKeyword);
    // Pseudo-classes and pseudo-elements the grammar's data does not know.
    void CheckPseudoSelectors(const QString &selector, int index, const QString &label);

private:
    void AddFinding(const QString &selector, const QString &property, const QString &value, int index,
                    const QString &message, FindingKind kind);

    ValidationFindings &m_findings;
    OriginalRules m_original;
    std::unique_ptr<CssMatcher> m_matcher;
};
