/*
 * Runs FindWildcard over rows of text, pattern and start, and checks both results: the length it
 * returns and the position, counted from 1, that it writes into start. The sign of start chooses
 * the comparison, negative for ignoring ASCII case and positive for exact case, and its size is
 * the character to begin at. Without a match both results are 0.
 */
#include "core/search/Wildcard.h"

#include <QtTest>

class TestWildcard : public QObject
{
    Q_OBJECT

private slots:
    void wildcard_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("position");
        const QString page = QStringLiteral("x<STYLE>a</Style>y<style>b</style>");
        const QString pattern = QStringLiteral("<style*</style>");
        QTest::addRow("first match ignoring case") << page << pattern << -1 << 16 << 2;
        // The first match covers characters 2 to 17, so -18 begins right after it.
        QTest::addRow("next match from after the first") << page << pattern << -18 << 16 << 19;
        QTest::addRow("case-sensitive finds the second") << page << pattern << 1 << 16 << 19;
        QTest::addRow("start past the text") << page << pattern << -100 << 0 << 0;
        QTest::addRow("start zero") << page << pattern << 0 << 0 << 0;
        QTest::addRow("empty text") << QString() << pattern << 1 << 0 << 0;
        QTest::addRow("empty pattern") << page << QString() << 1 << 0 << 0;
        QTest::addRow("no closing part") << QStringLiteral("<style>a") << pattern << -1 << 0 << 0;
        QTest::addRow("shortest match") << QStringLiteral("<style>a</style>b</style>") << pattern << -1 << 16 << 1;
        QTest::addRow("star matches nothing") << QStringLiteral("<style></style>") << pattern << -1 << 15 << 1;
        QTest::addRow("only ASCII letters fold") << QStringLiteral("\u00c9") << QStringLiteral("\u00e9") << -1 << 0 << 0;
        // The only "b" already belongs to the opening part.
        QTest::addRow("closing part may not overlap")
            << QStringLiteral("ab") << QStringLiteral("ab*b") << 1 << 0 << 0;
    }

    void wildcard()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(int, position);
        // Must run before the next check, since it overwrites start.
        QCOMPARE(FindWildcard(text, pattern, start), length);
        QCOMPARE(start, position);
    }
};

QTEST_GUILESS_MAIN(TestWildcard)
#include "tst_wildcard.moc"
