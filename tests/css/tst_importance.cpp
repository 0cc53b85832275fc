/*
 * Checks, with tables of texts, how the functions for the "!important" marker detect, remove,
 * toggle and locate it. Each _data slot fills a table, and the slot it is named after runs once
 * per row, fetching the columns by name and comparing results. The first table puts one text
 * through five functions at once, and the later ones take the functions in smaller groups with
 * more edge cases. No state passes from row to row.
 */
#include "core/css/Importance.h"

#include <QTest>

// The importance marker's two readings side by side: one row per line, each column one
// function, so that a row shows where the line reading and the value reading part.
class TestImportance : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the table of a slot by its name plus _data, so the two are renamed together.
    void readings_data();
    void readings();
    void removeImportant_data();
    void removeImportant();
    void toggleImportant_data();
    void toggleImportant();
    void marker_data();
    void marker();
    void trailingMarker_data();
    void trailingMarker();
};

// Values are streamed in the order the columns were added. A plain literal streamed into a row
// becomes a QString read as UTF-8.
void TestImportance::readings_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("important");     // isImportantLine
    QTest::addColumn<QString>("removed");    // RemoveImportant
    QTest::addColumn<QString>("toggled");    // toggleImportant
    QTest::addColumn<QString>("value");      // withoutImportant
    QTest::addRow("plain")
        << "color: red" << false << "color: red" << "color: red !important" << "color: red";
    QTest::addRow("marker")
        << "color: red !important" << true << "color: red" << "color: red" << "color: red";
    // RemoveImportant matches the word by case, so here it takes only the bang; isImportantLine
    // ignores case.
    QTest::addRow("capital marker: removal keeps the word, the others do not")
        << "color: red !IMPORTANT" << true << "color: red IMPORTANT" << "color: red" << "color: red";
    QTest::addRow("word in an address: only removal takes it")
        << "url(important.gif) !important" << true << "url(.gif)" << "url(important.gif)" << "url(important.gif)";
    // The line reading asks only for a bang and the word, in either order; the value reading wants
    // a marker at the end, so it changes nothing.
    QTest::addRow("bang and word apart: important to the line, not to the value")
        << "content: \"important!\"" << true << "content: \"\"" << "content: \"\"" << "content: \"important!\"";
    // Without a bang the line is unmarked, so toggling adds a marker, although removal would still
    // take the word.
    QTest::addRow("word without bang")
        << "content: important" << false << "content:" << "content: important !important" << "content: important";
    QTest::addRow("marker inside the value, not at its end")
        << "a !important b" << true << "a  b" << "a  b" << "a !important b";
    // U+0130 lower-cases to "i" and a combining dot, so the word no longer matches and a
    // lower-cased copy is longer than the line.
    QTest::addRow("dotted capital I lower-cases to two characters")
        << "color: red !\u0130MPORTANT" << false << "color: red \u0130MPORTANT"
        << "color: red !\u0130MPORTANT !important" << "color: red !\u0130MPORTANT";
}

void TestImportance::readings()
{
    QFETCH(QString, line);
    QFETCH(bool, important);
    QFETCH(QString, removed);
    QFETCH(QString, toggled);
    QFETCH(QString, value);
    QCOMPARE(isImportantLine(line), important);
    QCOMPARE(importanceMarkerOf(line), important ? QStringLiteral(" !important") : QString());
    QCOMPARE(RemoveImportant(line), removed);
    // The :: is needed: inside the class the slot of the same name hides the function.
    QCOMPARE(::toggleImportant(line), toggled);
    QCOMPARE(withoutImportant(line).toString(), value);
}

void TestImportance::removeImportant_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addRow("marker") << QStringLiteral("color: red !important") << QStringLiteral("color: red");
    QTest::addRow("spaced marker") << QStringLiteral("margin: 0 ! important") << QStringLiteral("margin: 0");
    QTest::addRow("upper case kept") << QStringLiteral("x: IMPORTANT") << QStringLiteral("x: IMPORTANT");
    // Bangs go even where the word is absent.
    QTest::addRow("every bang goes") << QStringLiteral("a!b!") << QStringLiteral("ab");
}

void TestImportance::removeImportant()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(RemoveImportant(text), result);
}

void TestImportance::toggleImportant_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("toggled");
    QTest::addRow("mark") << "color: red" << "color: red !important";
    QTest::addRow("unmark") << "color: red !important" << "color: red";
    QTest::addRow("unmark spaced marker") << "color: red ! important" << "color: red";
    // Three blanks remain: the one before the bang, the one between bang and word, and the one
    // after the word.
    QTest::addRow("blanks inside stay") << "a ! important b" << "a   b";
    QTest::addRow("address naming important survives")
        << "background: url(important.gif) !important" << "background: url(important.gif)";
    QTest::addRow("capital marker") << "color: red !IMPORTANT" << "color: red";
    QTest::addRow("capital word elsewhere kept") << "content: IMPORTANT !important" << "content: IMPORTANT";
    QTest::addRow("marker without blank") << "margin: 0!important" << "margin: 0";
    // The word comes before the bang, so there is no proper marker to cut; bang and word are
    // removed wherever they stand, then the blank left at the end.
    QTest::addRow("loose marker falls back")
        << "content: important!" << "content:";
}

void TestImportance::toggleImportant()
{
    QFETCH(QString, line);
    QFETCH(QString, toggled);
    QCOMPARE(::toggleImportant(line), toggled);
}

void TestImportance::marker_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("marker");
    QTest::addRow("marked") << "color: red !important" << " !important";
    // The marker is returned in one fixed spelling, however the line writes it.
    QTest::addRow("marked in capitals") << "color: red ! IMPORTANT" << " !important";
    QTest::addRow("no bang") << "color: important" << "";
    QTest::addRow("plain") << "color: red" << "";
}

void TestImportance::marker()
{
    QFETCH(QString, line);
    QFETCH(QString, marker);
    QCOMPARE(importanceMarkerOf(line), marker);
}

// start is the index where the marker begins, counting the blanks before its bang, or -1 when the
// value does not end in one.
void TestImportance::trailingMarker_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("without");
    QTest::addRow("none") << "red" << -1 << "red";
    QTest::addRow("blanks before the bang belong to the marker") << "red  !important" << 3 << "red";
    // The leading blank counts in the index: "red" fills 1 to 3, so the marker starts at 4. The
    // returned value is trimmed at both ends.
    QTest::addRow("blanks on every side") << " red ! IMPORTANT \t" << 4 << "red";
    QTest::addRow("marker alone") << "!important" << 0 << "";
    QTest::addRow("word alone") << "important" << -1 << "important";
    QTest::addRow("word without bang") << "x important" << -1 << "x important";
    QTest::addRow("not at the end") << "!important x" << -1 << "!important x";
    // No-break spaces count as blanks, both before the bang and after the word.
    QTest::addRow("other spaces count") << "red\u00a0!important\u00a0" << 3 << "red";
}

void TestImportance::trailingMarker()
{
    QFETCH(QString, value);
    QFETCH(int, start);
    QFETCH(QString, without);
    // The column holds int, as the literals do; QCOMPARE needs both sides of one type.
    QCOMPARE(trailingImportanceStart(value), qsizetype(start));
    QCOMPARE(withoutImportant(value).toString(), without);
}

// No application object is made; the tests only handle strings.
QTEST_APPLESS_MAIN(TestImportance)
#include "tst_importance.moc"
