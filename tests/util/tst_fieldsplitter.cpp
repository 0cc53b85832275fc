/*
 * Pins down how a text is split at a delimiter and its fields are then fetched by a number counted
 * from one. CountFields has to run first, since GetField is given no text and answers from what
 * the splitter object kept.
 */
#include "core/util/FieldSplitter.h"

#include <QtTest>

class TestFieldSplitter : public QObject
{
    Q_OBJECT

private slots:
    void fields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("field");
        const QString body = QStringLiteral("color: red; margin: 0}");
        QTest::addRow("first") << body << 2 << 1 << QStringLiteral("color: red");
        QTest::addRow("second") << body << 2 << 2 << QStringLiteral(" margin: 0}");
        // Asking for field 3 of 2 repeats field 2 rather than giving an empty string.
        QTest::addRow("past the count gives the last") << body << 2 << 3 << QStringLiteral(" margin: 0}");
        QTest::addRow("zero gives nothing") << body << 2 << 0 << QString();
        QTest::addRow("negative gives nothing") << body << 2 << -1 << QString();
        QTest::addRow("empty middle field") << QStringLiteral("a;;b") << 3 << 2 << QString();
        QTest::addRow("empty text") << QString() << 1 << 1 << QString();
        // Without a delimiter the number is ignored: 0 gives "abc" here, yet nothing for the
        // two-field text above.
        QTest::addRow("single field whatever n") << QStringLiteral("abc") << 1 << 0 << QStringLiteral("abc");
        QTest::addRow("trailing delimiter") << QStringLiteral("a;") << 2 << 2 << QString();
    }

    void fields()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(int, n);
        QFETCH(QString, field);
        FieldSplitter splitter;
        QCOMPARE(splitter.CountFields(text, QLatin1Char(';')), count);
        QCOMPARE(splitter.GetField(n), field);
    }

    void twoSplittersDoNotMeet()
    {
        FieldSplitter a;
        FieldSplitter b;
        // Both texts are split before either is read, so state shared between objects would make
        // the first read give "q" instead of "y".
        a.CountFields(QStringLiteral("x;y"), QLatin1Char(';'));
        b.CountFields(QStringLiteral("p|q|r"), QLatin1Char('|'));
        QCOMPARE(a.GetField(2), QStringLiteral("y"));
        QCOMPARE(b.GetField(3), QStringLiteral("r"));
    }
};

QTEST_GUILESS_MAIN(TestFieldSplitter)
#include "tst_fieldsplitter.moc"
