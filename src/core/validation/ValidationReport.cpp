/*
 * Turns the findings of one run into the caption, sentence and row order that a report shows. With
 * the original rules the texts are fixed and the rows follow the findings one to one. Otherwise
 * the findings are first counted by kind, the counts feed both caption and sentence, and the rows
 * are grouped by kind and message. Rows hold positions in the findings list, so they are valid
 * only for the list they were built from.
 */
#include "core/validation/ValidationReport.h"

#include <QCoreApplication>
#include <QHash>

#include <array>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ValidationReport", text);
}

// Only marked for translation here; tr(HowToUse) looks it up at each use, when a translator can be
// installed.
const char *const HowToUse = QT_TRANSLATE_NOOP("ValidationReport", "Click an item to read its description, or "
                                                                     "double-click to locate the item in the style sheet.");

using KindCounts = std::array<qsizetype, 3>;

// Slot 0 counts errors, 1 advice and 2 queries, the order the caption and the sentence rely on.
// qBound keeps a kind outside that range from indexing past the array.
KindCounts countKinds(const ValidationFindings &findings)
{
    KindCounts count = {0, 0, 0};
    for (const TError &e : findings)
        ++count[size_t(qBound(0, int(e.Kind), 2))];
    return count;
}

QString counted(qsizetype n, const char *one, const char *many)
{
    return QString::number(n) + QLatin1Char(' ') + tr(n == 1 ? one : many);
}

// Counts {2, 0, 1} give "CSS Validation: 2 errors, 0 advice, 1 query"; only exactly 1 takes the
// singular.
QString captionWithCounts(const KindCounts &count)
{
    return validationReportCaption() + QStringLiteral(": ")
        + counted(count[0], QT_TRANSLATE_NOOP("ValidationReport", "error"), QT_TRANSLATE_NOOP("ValidationReport", "errors"))
        + QStringLiteral(", ")
        + counted(count[1], QT_TRANSLATE_NOOP("ValidationReport", "advice"), QT_TRANSLATE_NOOP("ValidationReport", "advice"))
        + QStringLiteral(", ")
        + counted(count[2], QT_TRANSLATE_NOOP("ValidationReport", "query"), QT_TRANSLATE_NOOP("ValidationReport", "queries"));
}

// Names only the kinds that were found, so that advice alone is not called errors.
QString explanationFor(const KindCounts &count)
{
    QStringList kinds;
    if (count[0] > 0)
        kinds << (count[0] == 1 ? tr("error") : tr("errors"));
    if (count[1] > 0)
        kinds << tr("advice");
    if (count[2] > 0)
        kinds << (count[2] == 1 ? tr("query") : tr("queries"));
    if (kinds.isEmpty())
        return tr("No errors were found.");
    // The last kind is joined with "and", those before it with commas: two errors, one advice and
    // one query read "errors, advice and query".
    QString list = kinds.constLast();
    if (kinds.size() > 1)
        list = QStringList(kinds.mid(0, kinds.size() - 1)).join(QStringLiteral(", ")) + tr(" and ") + list;
    QString sentence;
    // Counts {0, 3, 0} take this branch. {1, 0, 0} is the only case for "was"; {1, 1, 0} names two
    // kinds and takes "were".
    if (count[0] == 0)
        sentence = tr("No errors were found, only the following %1.").arg(list);
    else if (kinds.size() == 1 && count[0] == 1)
        sentence = tr("The following %1 was found.").arg(list);
    else
        sentence = tr("The following %1 were found.").arg(list);
    return sentence + QLatin1Char(' ') + tr(HowToUse);
}

// Report order, but each finding followed at once by those that repeat its kind and
// message, so that the same finding on many rules reads as one group; none is left out.
QList<ValidationReport::Row> groupedRows(const ValidationFindings &findings)
{
    // The kind is part of the key, so one message reported as both error and advice makes two
    // groups.
    const auto key = [&findings](int i) {
        return QString::number(int(findings.at(i).Kind)) + findings.at(i).Message;
    };
    QHash<QString, QList<int>> byMessage;
    for (int i = 0; i < findings.size(); ++i)
        byMessage[key(i)].append(i);
    QList<ValidationReport::Row> rows;
    rows.reserve(findings.size());
    QList<bool> placed(findings.size(), false);
    for (int i = 0; i < findings.size(); ++i) {
        if (placed.at(i))
            continue;
        // Positions were appended in rising order, so a group starts at its earliest finding.
        // Messages A, B, A give the rows {0, 2}, {2, 0}, {1, 0}.
        const QList<int> &group = byMessage[key(i)];
        for (const int k : group) {
            placed[k] = true;
            rows.append({k, k == i && group.size() > 1 ? int(group.size()) : 0});
        }
    }
    return rows;
}

} // namespace

QString validationReportCaption()
{
    return tr("CSS Validation");
}

QString originalReportExplanation()
{
    return tr("The following errors were found.") + QLatin1Char(' ') + tr(HowToUse);
}

ValidationReport buildValidationReport(const ValidationFindings &findings, ValidationRules rules)
{
    ValidationReport report;
    if (rules == ValidationRules::Original) {
        report.caption = validationReportCaption();
        report.explanation = originalReportExplanation();
        report.rows.reserve(findings.size());
        for (int i = 0; i < findings.size(); ++i)
            report.rows.append({i, 0});
        return report;
    }
    const KindCounts count = countKinds(findings);
    report.caption = captionWithCounts(count);
    report.explanation = explanationFor(count);
    report.rows = groupedRows(findings);
    return report;
}
