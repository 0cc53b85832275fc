#include "core/commands/PropertyLineEdits.h"

#include <QTest>

class TestPropertyLineEdits : public QObject
{
    Q_OBJECT

private slots:
    void toggleImportant_data();
    void toggleImportant();
    void valueText_data();
    void valueText();
};

void TestPropertyLineEdits::toggleImportant_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("toggled");
    QTest::addRow("mark") << "color: red" << "color: red !important";
    QTest::addRow("unmark") << "color: red !important" << "color: red";
    QTest::addRow("unmark spaced marker") << "color: red ! important" << "color: red";
    QTest::addRow("blanks inside stay") << "a ! important b" << "a   b";
    QTest::addRow("address naming important survives")
        << "background: url(important.gif) !important" << "background: url(important.gif)";
    QTest::addRow("capital marker") << "color: red !IMPORTANT" << "color: red";
    QTest::addRow("capital word elsewhere kept") << "content: IMPORTANT !important" << "content: IMPORTANT";
    QTest::addRow("marker without blank") << "margin: 0!important" << "margin: 0";
    QTest::addRow("loose marker falls back")
        << "content: important!" << "content:";
}

void TestPropertyLineEdits::toggleImportant()
{
    QFETCH(QString, line);
    QFETCH(QString, toggled);
    QCOMPARE(PropertyLineEdits::toggleImportant(line), toggled);
}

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
    QTest::addRow("line without colon") << "abc" << "abc:" << "" << "1" << "abc: 1";
    QTest::addRow("answer not trimmed") << "color: red" << "color:" << "red" << " blue " << "color:  blue ";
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

QTEST_GUILESS_MAIN(TestPropertyLineEdits)
#include "tst_propertylineedits.moc"
