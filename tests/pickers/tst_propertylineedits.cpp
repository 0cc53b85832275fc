/*
 * Checks the string helpers that split a property line into head and current value, and that
 * rebuild the line from a typed answer.
 */
#include "core/commands/PropertyLineEdits.h"

#include <QTest>

class TestPropertyLineEdits : public QObject
{
    Q_OBJECT

private slots:
    void valueText_data();
    void valueText();
};

void TestPropertyLineEdits::valueText_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("result");
    QTest::addRow("replace value") << "font-family: Arial, sans-serif" << "font-family:" << "Arial, sans-serif"
                                   << "Verdana" << "font-family: Verdana";
    QTest::addRow("empty answer keeps line") << "color: red" << "color:" << "red" << "" << "color: red";
    // A missing colon is supplied in the head, and the current value is then empty.
    QTest::addRow("line without colon") << "abc" << "abc:" << "" << "1" << "abc: 1";
    // The rebuilt line puts one space after the head and keeps the answer's own spaces, hence two
    // before blue and one after it.
    QTest::addRow("answer not trimmed") << "color: red" << "color:" << "red" << " blue " << "color:  blue ";
    // The importance marker is treated as part of the value text, both when shown and when
    // answered.
    QTest::addRow("marker shown and kept") << "color: red !important" << "color:" << "red !important"
                                           << "blue !important" << "color: blue !important";
}

void TestPropertyLineEdits::valueText()
{
    QFETCH(QString, line);
    QFETCH(QString, head);
    QFETCH(QString, current);
    QFETCH(QString, answer);
    QFETCH(QString, result);
    const auto v = PropertyLineEdits::valueTextOf(line);
    QCOMPARE(v.head, head);
    QCOMPARE(v.current, current);
    QCOMPARE(PropertyLineEdits::withAnsweredValue(line, answer), result);
}

// Only strings are handled, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestPropertyLineEdits)
#include "tst_propertylineedits.moc"
