#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// How the report marks a finding.
enum class FindingKind : quint8 {
    Error = 0,  // a definite error
    Advice = 1, // quoting advice, values outside the usual choices
    Query = 2,  // unlisted property names, a dot that may have meant a colon
};

QString findingKindName(FindingKind kind);

// One validation finding.
struct TError
{
    QString SelectorText;
    QString PropertyName;  // lower case; empty for selector findings
    QString ValueText;     // the value examined; empty when none was
    qint32 SelectorIndex = 0;
    QString Message;
    FindingKind Kind = FindingKind::Error;

    bool operator==(const TError &o) const
    {
        return SelectorText == o.SelectorText && PropertyName == o.PropertyName
            && ValueText == o.ValueText && SelectorIndex == o.SelectorIndex
            && Message == o.Message && Kind == o.Kind;
    }
    bool operator!=(const TError &o) const { return !(*this == o); }
};

// The findings of one run, in report order.
using ValidationFindings = QList<TError>;

// Report order: by selector position, then findings without a value, then
// findings without a property; true when a goes before b.
bool CompareFindings(const TError &a, const TError &b);
