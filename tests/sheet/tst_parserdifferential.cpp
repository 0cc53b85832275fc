/*
 * Reads each text several ways and fails when the resulting sheets differ. The hand-picked rows,
 * two generators and one very long body all end in compareOn, which sets the fast reader with
 * blocks kept whole against the literal one, then its tree reading against that, then the UTF-8
 * reading against the trees. checkOrigins comes last: it parses the bytes once more and checks the
 * recorded positions and the text written back. The seeds are fixed, so a failing input comes back
 * on the next run.
 */
#include "LiteralStyleReader.h"
#include "SheetText.h"

#include "core/sheet/SheetTree.h"
#include "core/sheet/SourceText.h"
#include "core/sheet/StyleTextParser.h"

#include <QRandomGenerator>
#include <QtTest>

// The fast reader against the step-by-step one on generated text full of the things that
// make the steps interact: stray marks, unclosed comments and strings, braces out of
// balance, markers and tags that join neighbours when they go.
class TestParserDifferential : public QObject
{
    Q_OBJECT

private:
    static QString piece(QRandomGenerator &rng)
    {
        // Entries are drawn with equal chance, so one written twice comes up twice as often.
        // Halves such as "@imp" and "ort" can become a whole mark when they meet, or when what
        // parts them is removed.
        static const char *const pieces[] = {
            "a", "b", "P", ".x", "#y", " ", " ", "  ", "\t", "\r", "\n", "\r\n", "{", "{", "}", "}",
            ";", ";", ":", ":", ",", "<", ">", "<b>", "</style>", "<style type=\"text/css\">",
            "<!--", "-->", "<!-", "--", "-", "!", "/*", "*/", "/", "*", "\"", "'", "\\", "(", ")",
            "@import", "@imp", "ort", "@import url(x.css);", "@media print", "@charset \"x\";",
            "@", "url(", "(", ")", "({", "})", "data:image/gif;base64,R0l", "important", "color: red", "margin:0",
            "\xc3\xa9", "\xe2\x80\x94", "=", "}{", "{{", "}}", "\\;", "\\{", "\\\"", "\\\r\n",
        };
        constexpr int count = int(sizeof(pieces) / sizeof(pieces[0]));
        // A NUL cannot come from the table, since fromUtf8 reads each entry as a C string that
        // ends at its first zero byte.
        if (rng.bounded(200) == 0)
            return QString(QChar(0));
        if (rng.bounded(300) == 0)
            return QString(rng.bounded(40, 120), QLatin1Char('x')); // a long word
        return QString::fromUtf8(pieces[rng.bounded(count)]);
    }

    static QString randomText(QRandomGenerator &rng)
    {
        QString text;
        const int length = int(rng.bounded(0, 60));
        for (int i = 0; i < length; ++i)
            text += piece(rng);
        return text;
    }

    // Mostly well-formed sheets with a few faults: what real files look like.
    static QString randomSheet(QRandomGenerator &rng)
    {
        static const char *const selectors[] = {"P", ".nav\n  .item", "a:hover", "H1,\r\nH2", "@font-face",
                                                "ul > li", "#id", "input[type=\"text\"]"};
        static const char *const decls[] = {
            "color: red", "margin: 0\tauto", "background: url(\"data:image/gif;base64,AAA=\")",
            "background:url(data:x;y)", "content: \"}{;<b>/*\"", "font-family: Arial; Helvetica",
            "filter: progid:DX.Alpha(opacity=50)", "width: calc(100% - (2 * 1px))", "color: blue !important",
            "content: '\\''", ": stray", "x", "@apply p-2", "grid-template-areas: \"a b\"\n    \"c d\"",
        };
        QString text;
        const int rules = int(rng.bounded(1, 8));
        for (int r = 0; r < rules; ++r) {
            switch (rng.bounded(8)) {
            case 0:
                text += QStringLiteral("@media (min-width: 10px) {\n");
                break;
            case 1:
                text += QStringLiteral("@charset \"utf-8\";\n");
                break;
            case 2:
                text += QStringLiteral("/* note ' */\n");
                break;
            default:
                break;
            }
            text += QString::fromUtf8(selectors[rng.bounded(int(std::size(selectors)))]);
            text += QStringLiteral(" {\r\n");
            const int n = int(rng.bounded(0, 5));
            for (int d = 0; d < n; ++d) {
                text += QLatin1Char('\t') + QString::fromUtf8(decls[rng.bounded(int(std::size(decls)))]);
                text += QStringLiteral(";\n");
            }
            if (rng.bounded(10) != 0)
                text += QStringLiteral("}\n");
            // startsWith looks at the whole text, not at this rule: while the sheet begins with
            // "@media", each rule has an even chance of adding a "}". Over three rules that makes
            // none to three, so the block may stay open, close early or be followed by stray
            // braces.
            if (text.startsWith(QLatin1String("@media")) && rng.bounded(2))
                text += QStringLiteral("}\n");
            // The limit is excluded, so the + 1 lets the piece land after the last character too:
            // 0 to 10 for a text of 10 characters.
            if (rng.bounded(6) == 0)
                text.insert(int(rng.bounded(qsizetype(text.size()) + 1)), piece(rng));
        }
        return text;
    }

    static QString show(const QString &text)
    {
        // Line breaks, tabs and NUL are spelled out for the log. The callers print with noquote(),
        // because QDebug would otherwise add quotes and escape the string again.
        QString out;
        for (QChar c : text) {
            if (c == QLatin1Char('\r'))
                out += QLatin1String("\\r");
            else if (c == QLatin1Char('\n'))
                out += QLatin1String("\\n");
            else if (c == QLatin1Char('\t'))
                out += QLatin1String("\\t");
            else if (c.unicode() == 0)
                out += QLatin1String("\\0");
            else
                out += c;
        }
        return out;
    }

    // Items kept whole hold their source text, which the step-by-step reader, working on
    // the cleaned text, does not know: their captions are compared instead.
    static StyleSheet withoutVerbatimText(StyleSheet sheet)
    {
        for (SelectorRule &rule : sheet.rules)
            rule.verbatim.clear();
        return sheet;
    }

    // The step-by-step reader keeps every block that holds blocks whole, as the fast one
    // does when asked to. Read as trees, each such block that became a tree stands where
    // its item kept whole stood, and everything else is the same.
    static void compareTrees(const StyleSheet &trees, const StyleSheet &whole)
    {
        // A failed check returns from the function it stands in and no further, hence the
        // currentTestFailed() after the call in compareOn.
        QVERIFY(SheetTree::isWellFormed(trees.rules));
        // i jumps from one outermost item to the next while w counts in whole. With P, an "@media"
        // that holds .a, and Q, trees has four items and whole three: i takes 0, 1, 3 and w takes
        // 0, 1, 2.
        qsizetype w = 0;
        for (qsizetype i = 0; i < trees.rules.size(); i = SheetTree::subtreeEnd(trees.rules, i), ++w) {
            QVERIFY(w < whole.rules.size());
            if (SheetTree::hasChildren(trees.rules, i))
                QCOMPARE(whole.rules.at(w).kind, RuleKind::AtBlock);
            else
                QCOMPARE(trees.rules.at(i), whole.rules.at(w));
        }
        QCOMPARE(w, whole.rules.size());
    }

    static void compareOn(const QString &text)
    {
        const StyleSheet fast = ParseStyleText(text, BlockReading::KeptWhole);
        const StyleSheet slow = literalParseStyleText(text);
        // This has to come before QCOMPARE, which returns on a difference and would leave the
        // input out of the log.
        if (withoutVerbatimText(fast) != withoutVerbatimText(slow))
            qWarning().noquote() << "input:" << show(text);
        QCOMPARE(withoutVerbatimText(fast), withoutVerbatimText(slow));
        const StyleSheet trees = ParseStyleText(text, BlockReading::Trees);
        compareTrees(trees, fast);
        if (QTest::currentTestFailed())
            qWarning().noquote() << "input:" << show(text);
        // The byte reader is the same reader.
        const QByteArray utf8 = text.toUtf8();
        const StyleSheet bytes = parseStyleUtf8(utf8, BlockReading::Trees);
        QCOMPARE(bytes, trees);
        checkOrigins(utf8);
    }

    // The items' source texts tile the text read, and an item kept whole is its own.
    static void checkOrigins(const QByteArray &utf8)
    {
        // The text ends before the first NUL, but the reader also gets the full bytes and the
        // position. For "P{a:b}", NUL, "x" the text is six bytes long, and the writing check below
        // still expects all eight.
        const qsizetype nul = utf8.indexOf('\0');
        const QByteArray text = nul < 0 ? utf8 : utf8.left(nul);
        const StyleSheet sheet = parseStyleSource(utf8, nul, text, TextEncoding::Utf8, BlockReading::Trees);
        const SheetSource &source = *sheet.source;
        QCOMPARE(source.itemCount(), sheet.rules.size());
        // The text before this position is accounted for. In "@media x{P{a:b}}" the block's "}" is
        // at 15: P has to start where the block's own part ends, and once the block closes the
        // position moves to the block's end.
        qsizetype at = 0;
        // Blocks read as trees: their children tile what lies between their own part and
        // their "}", and the item after a block starts past its "}".
        std::vector<ItemOrigin> open;
        // depth is the number of blocks around the next item, so going from 2 to 0 closes two, the
        // innermost first. The children may stop short of the "}" but not run past it. A failed
        // check leaves the lambda, not checkOrigins, and is still recorded.
        const auto closeBlocksDownTo = [&](qint32 depth) {
            while (qint32(open.size()) > depth) {
                QVERIFY(at <= open.back().close);
                QCOMPARE(text.at(open.back().close), '}');
                at = open.back().end;
                open.pop_back();
            }
        };
        for (qsizetype i = 0; i < sheet.rules.size(); ++i) {
            const ItemOrigin item = source.item(i);
            // This must run before from is compared: an item outside the last block starts past
            // that block's "}", and closing the block moves the position there.
            closeBlocksDownTo(sheet.rules.at(i).depth);
            QCOMPARE(item.from, at);
            QVERIFY(item.from <= item.text && item.text < item.to);
            if (item.close >= 0)
                open.push_back(item);
            if (sheet.rules.at(i).isDeclarations()) {
                at = item.to;
                continue;
            }
            if (sheet.rules.at(i).isVerbatim()) {
                const SelectorRule &kept = sheet.rules.at(i);
                QCOMPARE(kept.verbatim, QString::fromUtf8(text.mid(item.text, item.to - item.text)));
                // Its text starts where the item does in the cleaned text, which its caption shows.
                if (!kept.selector.isEmpty())
                    QCOMPARE(kept.verbatim.front(), kept.selector.front());
            }
            else
                QCOMPARE(text.at(item.open), '{');
            at = item.to;
        }
        // No further item comes to close the blocks that are still open, and tailFrom lies past
        // their "}".
        closeBlocksDownTo(0);
        QCOMPARE(source.tailFrom, at);
        // An unchanged sheet gives back its input byte for byte, with the NUL and what follows it,
        // hence utf8 and not text.
        QCOMPARE(asWrittenFileBytes(sheet, TextEncoding::Utf8), utf8);
        QVERIFY(at <= text.size());
    }

private slots:
    void handPickedInteractions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("slash joined to star by a tag") << QStringLiteral("/<b>* <i> */ P {a:b}");
        QTest::addRow("slash joined to star by a marker") << QStringLiteral("/<!--* x */ P {a:b}");
        QTest::addRow("second comment joined") << QStringLiteral("//*x*/*y*/ P {a:b}");
        QTest::addRow("slashes then comment") << QStringLiteral("///*a*/*b*/*c*/P{a:b}");
        QTest::addRow("import joined by deletion") << QStringLiteral("@imp@import x;ort y; P {a:b}");
        // Each removal forms the next statement: without "@import a;" the text reads "@i@import
        // b;mport c;", and without "@import b;" it reads "@import c;".
        QTest::addRow("import joined twice") << QStringLiteral("@i@imp@import a;ort b;mport c; P {a:b}");
        QTest::addRow("import without semicolon") << QStringLiteral("@import x P {a:b}");
        QTest::addRow("semicolon before import") << QStringLiteral("@charset x; @import y; P {a:b}");
        QTest::addRow("comment formed after import") << QStringLiteral("/@import x;* a */ P {a:b}");
        QTest::addRow("stray greater than") << QStringLiteral("UL > LI {a:b} <x> Q {c:d}");
        QTest::addRow("unclosed tag") << QStringLiteral("P {a:b} < Q {c:d}");
        QTest::addRow("lone end of comment") << QStringLiteral("*/ P {a:b} /* Q {c:d}");
        QTest::addRow("overlapping comment marks") << QStringLiteral("/*/ P {a:b} */ Q {c:d}");
        QTest::addRow("comment taking back the slash of the comment before")
            << QStringLiteral("/*///*/*/x {a:b}\n/*///*/*/@media y");
        QTest::addRow("quote in comment") << QStringLiteral("/* don't */ P {a:b}");
        QTest::addRow("string across tag") << QStringLiteral("<a '>' P {a:b}");
        QTest::addRow("escaped quote in selector") << QStringLiteral(".content-\\[\\'\\'\\] {a:b} Q {c:d}");
        QTest::addRow("tab in string then break") << QStringLiteral("P {content: \"a\t\nb: c}");
        QTest::addRow("leading stray brace") << QStringLiteral("}P{a:b} } }Q{c:d}");
        QTest::addRow("unclosed nested block") << QStringLiteral("@media x { P {a:b} Q {c:d}");
        QTest::addRow("unclosed flat block") << QStringLiteral("P {a:b} Q {c:d");
        QTest::addRow("statement in a block") << QStringLiteral("a { @import \"a.css\" } @media screen {@content} b {c:d}");
        QTest::addRow("statement after a field") << QStringLiteral("a { c: d; @apply x; } b {c:d}");
        QTest::addRow("text after the last item") << QStringLiteral("P {a:b} @charset \"UTF-8\"");
        QTest::addRow("comment between words") << QStringLiteral("a/* x */b {c/**/d: e/* */f}");
        QTest::addRow("unclosed comment starts a rule") << QStringLiteral("P {a:b}\n/* x Q {c:d} R {e:f}");
        QTest::addRow("markup after an unclosed comment")
            << QStringLiteral("<style>P {a: b; /* x }</Style>\r\n<style><!--A:hover {c: d}--></style>");
        QTest::addRow("comment end joined by a marker after an unclosed comment")
            << QStringLiteral("/* x *<!--/ ( <!-- P {a:b} --> <b> Q {c:d}");
        QTest::addRow("string after an unclosed comment hides a tag") << QStringLiteral("/* it's <b> P {a:b}");
        QTest::addRow("braces inside parentheses")
            << QStringLiteral("@supports (--element(\".minwidth\", { \"minWidth\": 300 })) {\n  .a { color: red }\n}\n.b { c: d }");
        QTest::addRow("braces inside unclosed parentheses")
            << QStringLiteral("a:not( { x: y } b { c: d } e { f: g(h{i}) }");
        QTest::addRow("parentheses closed inside braces, then again")
            << QStringLiteral("( { } x ( { } ) P {a:b} (q{r}) {s:t}");
        // Far deeper than the generators reach with their 59 pieces or 7 rules at most.
        QTest::addRow("thousands of open braces") << QString(3000, QLatin1Char('{'));
        QTest::addRow("thousands of close braces") << QString(3000, QLatin1Char('}')) + QStringLiteral("P{a:b}");
    }

    void handPickedInteractions()
    {
        QFETCH(QString, text);
        compareOn(text);
    }

    // VELMARA_DIFF_ROUNDS=n runs n times as many inputs, each round with new seeds.
    static int rounds() { return qMax(1, qEnvironmentVariableIntValue("VELMARA_DIFF_ROUNDS")); }

    // rounds() gives 1 when the variable is unset, not a number or below 1. One generator runs on
    // through all rounds, so the first 6000 texts stay the same and a value of 3 adds 12000 new
    // ones. Qt Test does not run rounds() itself, as it returns a value.
    void generatedFragments()
    {
        QRandomGenerator rng(20261215);
        for (int i = 0; i < 6000 * rounds(); ++i) {
            compareOn(randomText(rng));
            if (QTest::currentTestFailed())
                return;
        }
    }

    void generatedSheets()
    {
        QRandomGenerator rng(1215);
        for (int i = 0; i < 3000 * rounds(); ++i) {
            compareOn(randomSheet(rng));
            if (QTest::currentTestFailed())
                return;
        }
    }

    void hugeBody()
    {
        // arg fills both places, so item 7 reads "a7: b", a tab, then "7; url(x;y) ". The ";" in
        // the parentheses stands just before the next name, 2000 times in a single body.
        QString text = QStringLiteral("P {");
        for (int i = 0; i < 2000; ++i)
            text += QStringLiteral("a%1: b\t%1; url(x;y) ").arg(i);
        text += QStringLiteral("}");
        compareOn(text);
    }
};

// No application object is made, as the readers work on plain strings and bytes. The .moc include
// must stay, because the Q_OBJECT class is declared in a .cpp file.
QTEST_APPLESS_MAIN(TestParserDifferential)
#include "tst_parserdifferential.moc"
