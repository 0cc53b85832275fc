#pragma once

#include "core/validation/CSSValidate.h"
#include "core/validation/TError.h"

#include <QList>
#include <QString>

// What the report window shows for the findings of one run: its caption, the sentence
// above the list and the order of the rows. With the original rules only, the report is
// the original one: the plain caption, the fixed sentence, one row per finding in report
// order. With today's rules the caption counts each kind, the sentence names the kinds
// found, and findings that repeat one message stand together.
struct ValidationReport
{
    struct Row
    {
        int finding = 0; // position in the findings
        int repeats = 0; // on the first row of a group of repeated findings: its size
        bool operator==(const Row &o) const { return finding == o.finding && repeats == o.repeats; }
    };

    QString caption;
    QString explanation;
    QList<Row> rows;
};

ValidationReport buildValidationReport(const ValidationFindings &findings, ValidationRules rules);

// "CSS Validation"
QString validationReportCaption();
// The sentence of the original report, whatever was found.
QString originalReportExplanation();
