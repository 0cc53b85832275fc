/*
 * Guards the style-sheet reader with one CSS sample and two independent checks. The golden
 * comparison pins the parsed structure, while the token comparison needs no stored result, so it
 * can catch a loss that was also written into the dump. For the latter, printBack turns the parsed
 * rules into CSS again, and tokens brings that text and the raw file to one form. Each test reads
 * the sample itself, so the two share no state.
 */
#include "core/sheet/SheetJson.h"
#include "core/sheet/StyleReader.h"

#include <QFile>
#include <QtTest>

#include "GoldenFile.h"

// A sample in the manner of framework style sheets, read and compared two ways: with the
// reviewed dump in tests/data, and token by token with the original text, so that no rule,
// selector, property or value is lost or changed (comments and layout aside).
// VELMARA_REBASELINE=1 rewrites the dump; review the difference before committing it.
class TestFrameworkSample : public QObject
{
    Q_OBJECT

private:
    static QString dataPath(const char *name)
    {
        return QStringLiteral(VELMARA_TEST_DATA "/reader/") + QLatin1String(name);
    }

    static QString printBack(const StyleSheet &sheet)
    {
        QString out;
        for (const SelectorRule &rule : sheet.rules) {
            if (rule.isVerbatim()) {
                out += rule.verbatim;
            } else {
                out += rule.selector + QStringLiteral(" {");
                // Every entry gets a semicolon, even where the source left off the last one;
                // tokens drops it before a closing brace, so both sides still agree.
                for (const PropertyEntry &entry : rule.entries)
                    out += QLatin1Char(' ') + entry.name() + QStringLiteral(": ") + entry.value() + QLatin1Char(';');
                out += QStringLiteral(" }");
            }
            out += QLatin1Char('\n');
        }
        return out;
    }

    // Words, strings and punctuation with comments gone; a blank counts only between two
    // words, and an empty declaration (";" before "}" or after "{" or ";") not at all.
    static QStringList tokens(const QString &css)
    {
        static const QString punctuation = QStringLiteral("{}();:,");
        QStringList out;
        bool blank = false;
        qsizetype i = 0;
        const qsizetype n = css.size();
        // Each token uses up the blank flag, punctuation too, so "color: red" and "color:red" both
        // give color, :, red, while ".a .b" keeps a blank token between its words.
        auto push = [&](const QString &token, bool word) {
            if (blank && word && !out.isEmpty() && !punctuation.contains(out.last()))
                out << QStringLiteral(" ");
            blank = false;
            // Runs of semicolons are already collapsed by the check below, so removing one is
            // enough: {;a:b;;} ends as {, a, :, b, }.
            if (token == QLatin1String("}") && !out.isEmpty() && out.last() == QLatin1String(";"))
                out.removeLast();
            if (token == QLatin1String(";") && !out.isEmpty()
                && (out.last() == QLatin1String(";") || out.last() == QLatin1String("{")))
                return;
            out << token;
        };
        while (i < n) {
            const QChar c = css.at(i);
            if (css.mid(i, 2) == QLatin1String("/*")) {
                const qsizetype end = css.indexOf(QLatin1String("*/"), i + 2);
                i = end < 0 ? n : end + 2;
            } else if (c.isSpace()) {
                blank = true;
                ++i;
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                qsizetype j = i + 1;
                // A backslash takes the next character with it, so an escaped quote does not end
                // the string. Without a closing quote j reaches or passes n; mid cuts the token
                // there and the outer loop stops.
                while (j < n && css.at(j) != c)
                    j += css.at(j) == QLatin1Char('\\') ? 2 : 1;
                push(css.mid(i, j + 1 - i), true);
                i = j + 1;
            } else if (punctuation.contains(c)) {
                push(QString(c), false);
                ++i;
            } else {
                qsizetype j = i;
                // Skipping escapes keeps .sm\:flex one word. The first character has failed every
                // test above, so j moves at least one step and the outer loop cannot stall.
                while (j < n && !css.at(j).isSpace() && !punctuation.contains(css.at(j))
                       && css.at(j) != QLatin1Char('"') && css.at(j) != QLatin1Char('\'')
                       && css.mid(j, 2) != QLatin1String("/*"))
                    j += css.at(j) == QLatin1Char('\\') ? 2 : 1;
                push(css.mid(i, j - i), true);
                i = j;
            }
        }
        return out;
    }

private slots:
    void matchesReviewedDump()
    {
        const SheetReadResult read = readSheetFile(dataPath("frameworks-sample.css"));
        QVERIFY(read.ok());
        compareWithGolden(dumpSheetJson(read.sheet), dataPath("frameworks-sample.json"));
    }

    void keepsEveryToken()
    {
        QFile file(dataPath("frameworks-sample.css"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString original = QString::fromUtf8(file.readAll());
        const SheetReadResult read = readSheetFile(dataPath("frameworks-sample.css"));
        const QStringList before = tokens(original);
        const QStringList after = tokens(printBack(read.sheet));
        // Only makes a failure readable, by showing up to ten tokens of each side from five before
        // the difference. If one list is just the front of the other, nothing is printed and the
        // comparison below fails on its own.
        for (qsizetype i = 0; i < qMin(before.size(), after.size()); ++i) {
            if (before.at(i) != after.at(i)) {
                qWarning() << "first difference at token" << i << before.mid(qMax<qsizetype>(0, i - 5), 10)
                           << after.mid(qMax<qsizetype>(0, i - 5), 10);
                break;
            }
        }
        QCOMPARE(after, before);
        // Two empty lists would be equal too; the floor keeps an emptied sample from passing.
        QVERIFY(before.size() > 300);
    }
};

QTEST_GUILESS_MAIN(TestFrameworkSample)
#include "tst_frameworksample.moc"
