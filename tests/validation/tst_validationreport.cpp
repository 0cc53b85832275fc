/*
 * Checks the caption, the explanation and the row order that buildValidationReport derives from a
 * list of findings under both rule sets. The data rows write findings as short strings; findingsOf
 * turns them into TError records, and describeRows turns the resulting rows back into a string
 * that can be compared. A finding is identified throughout by its position in the input list, so
 * the order of the strings in a data row matters.
 */
#include "core/validation/ValidationReport.h"

#include <QTest>

// Lets a QTest data column and QFETCH carry the enum; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(ValidationRules)

namespace {

// Starts with a space because it is appended directly to a finished sentence.
const QString HowToUse =
    QStringLiteral(" Click an item to read its description, or double-click to locate the item in the style sheet.");

// "E2 message": kind letter (Error, Advice, Query), selector position, message.
ValidationFindings findingsOf(const QStringList &lines)
{
    ValidationFindings findings;
    for (const QString &line : lines) {
        TError e;
        // The line must not be empty. A letter other than A or Q counts as an Error.
        const QChar kind = line.at(0);
        e.Kind = kind == QLatin1Char('A') ? FindingKind::Advice
               : kind == QLatin1Char('Q') ? FindingKind::Query
                                          : FindingKind::Error;
        // For "E12 digit" the first space is at 3, so mid(1, 2) yields "12" and the index is 12.
        // The message starts after that first space and may contain more spaces, as in "quote it".
        e.SelectorIndex = line.mid(1, line.indexOf(QLatin1Char(' ')) - 1).toInt();
        e.SelectorText = QStringLiteral("s%1").arg(e.SelectorIndex);
        e.Message = line.mid(line.indexOf(QLatin1Char(' ')) + 1);
        findings << e;
    }
    return findings;
}

// "0(3) 2 3 1": finding positions in row order, a group's size after its first row.
QString describeRows(const QList<ValidationReport::Row> &rows)
{
    QStringList out;
    // A repeat count of 0 prints the bare position; that is so for single findings, for later rows
    // of a group and for ungrouped rows under the original rules.
    for (const ValidationReport::Row &row : rows)
        out << (row.repeats > 0 ? QStringLiteral("%1(%2)").arg(row.finding).arg(row.repeats)
                                : QString::number(row.finding));
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestValidationReport : public QObject
{
    Q_OBJECT

private slots:
    void report_data();
    void report();
};

void TestValidationReport::report_data()
{
    QTest::addColumn<QStringList>("findings");
    QTest::addColumn<ValidationRules>("rules");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("explanation");
    QTest::addColumn<QString>("rows");

    // Findings 0, 2 and 3 share kind and message although their selectors differ. Under Today they
    // form a group at the place of its first member, giving 0, 2, 3 and then 1, so the error
    // follows the queries: groups are not sorted by kind.
    const QStringList repeated = {"Q0 unlisted", "E1 digit", "Q2 unlisted", "Q3 unlisted"};
    const QString original = QStringLiteral("The following errors were found.") + HowToUse;

    QTest::addRow("original rules: plain caption, findings in selector order")
        << repeated << ValidationRules::Original << "CSS Validation" << original << "0 1 2 3";
    // The original sentence speaks of errors even when there are none, and equal messages are not
    // grouped.
    QTest::addRow("original rules: the same sentence for advice alone")
        << QStringList{"A0 quote it", "A1 quote it"} << ValidationRules::Original << "CSS Validation" << original
        << "0 1";
    QTest::addRow("today: repeats stand together, kinds counted")
        << repeated << ValidationRules::Today << "CSS Validation: 1 error, 0 advice, 3 queries"
        << "The following error and queries were found." + HowToUse << "0(3) 2 3 1";
    // A count of one takes the singular, and the sentence names only the kinds that occur while
    // the caption lists all three.
    QTest::addRow("today: one error")
        << QStringList{"E0 digit"} << ValidationRules::Today << "CSS Validation: 1 error, 0 advice, 0 queries"
        << "The following error was found." + HowToUse << "0";
    QTest::addRow("today: errors")
        << QStringList{"E0 digit", "E0 unit"} << ValidationRules::Today
        << "CSS Validation: 2 errors, 0 advice, 0 queries" << "The following errors were found." + HowToUse
        << "0 1";
    // "advice" has no plural form, so the word stays the same for a count of 2.
    QTest::addRow("today: advice alone is not called errors")
        << QStringList{"A0 quote it", "A1 quote it"} << ValidationRules::Today
        << "CSS Validation: 0 errors, 2 advice, 0 queries"
        << "No errors were found, only the following advice." + HowToUse << "0(2) 1";
    QTest::addRow("today: one query")
        << QStringList{"Q0 unlisted"} << ValidationRules::Today << "CSS Validation: 0 errors, 0 advice, 1 query"
        << "No errors were found, only the following query." + HowToUse << "0";
    // Two findings on selector 0 do not make a group, since their messages differ; the rows keep
    // the input order.
    QTest::addRow("today: advice and queries")
        << QStringList{"Q0 unlisted", "A0 quote it", "Q1 vendor"} << ValidationRules::Today
        << "CSS Validation: 0 errors, 1 advice, 2 queries"
        << "No errors were found, only the following advice and queries." + HowToUse << "0 1 2";
    // Both "digit" errors move together, so finding 3 comes ahead of 1 and 2. Three kinds are
    // joined by a comma and a final "and".
    QTest::addRow("today: all three kinds")
        << QStringList{"E0 digit", "A1 quote it", "Q1 unlisted", "E2 digit"} << ValidationRules::Today
        << "CSS Validation: 2 errors, 1 advice, 1 query"
        << "The following errors, advice and query were found." + HowToUse << "0(2) 3 1 2";
}

void TestValidationReport::report()
{
    QFETCH(QStringList, findings);
    QFETCH(ValidationRules, rules);
    const ValidationReport report = buildValidationReport(findingsOf(findings), rules);
    // QTEST compares with the named column of the current data row, so these names must match
    // those in report_data.
    QTEST(report.caption, "caption");
    QTEST(report.explanation, "explanation");
    QTEST(describeRows(report.rows), "rows");
}

// No application object is created, so the code under test must not need one.
QTEST_APPLESS_MAIN(TestValidationReport)
#include "tst_validationreport.moc"
