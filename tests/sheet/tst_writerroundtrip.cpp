/*
 * Checks that writing a parsed sheet and parsing the result gives the same sheet back. Hand-picked
 * texts from sheets_data and random ones from generatedSheets both go through checkRoundTrip,
 * which first wants the unedited bytes returned exactly and then tries combinations of layout,
 * empty rules, comments and encoding. Differences the writer is allowed to make are evened out by
 * normalized and withoutEmptyRules before the sheets are compared. The checks sit in a plain
 * helper, so a failure there ends only the helper and a looping caller has to ask for it.
 */
#include "SheetText.h"

#include "core/sheet/DocumentSave.h"
#include "core/sheet/SourceText.h"
#include "core/sheet/StyleTextParser.h"
#include "core/util/TextFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Takes the sheet by value, so the caller's copy keeps its empty rules. The expectation rests on
// ruleCountsAsEmpty picking the same rules that the writer leaves out under EmptyRules::Ignore.
StyleSheet withoutEmptyRules(StyleSheet sheet)
{
    sheet.rules.removeIf([](const SelectorRule &rule) { return ruleCountsAsEmpty(rule); });
    return sheet;
}

// Items kept whole come back with CR LF line ends, and without their comments when those
// are left out.
StyleSheet normalized(StyleSheet sheet, Comments comments)
{
    for (SelectorRule &rule : sheet.rules) {
        if (comments == Comments::Drop)
            rule.verbatim = withoutComments(rule.verbatim);
        // Pairs have to go before lone carriage returns. "a\r\nb" becomes "a\nb" this way; the
        // other order would give "a\n\nb" and a false difference.
        rule.verbatim.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        rule.verbatim.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    return sheet;
}

// Write what was read in every layout and encoding, read it again: the same sheet, less
// the empty rules when they are left out. As written, an unedited sheet is its file.
void checkRoundTrip(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // Index of the first zero byte, or -1 when there is none. The parser gets the full bytes
    // together with this index, but as text only the part before it.
    const qsizetype nul = utf8.indexOf('\0');
    const StyleSheet read = parseStyleSource(utf8, nul, nul < 0 ? utf8 : utf8.left(nul), TextEncoding::Utf8);
    // EmptyRules::Ignore is passed on purpose: in the as-written layout even a sheet with empty
    // rules, such as "EM {}", must return its exact bytes.
    QCOMPARE(styleSheetFileBytes(read, Layout::AsWritten, EmptyRules::Ignore, TextEncoding::Utf8), utf8);
    // Two layouts, two empty-rule modes, two comment modes and three encodings make 24 writes per
    // text, or 16 when Windows-1252 cannot hold it, as with the arrow U+2192.
    for (const Layout layout : {Layout::SingleLine, Layout::MultiLine}) {
        for (const EmptyRules emptyRules : {EmptyRules::Keep, EmptyRules::Ignore}) {
            for (const Comments comments : {Comments::Drop, Comments::Keep}) {
                for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Utf16BE, TextEncoding::Windows1252}) {
                    // What the code page lacks is written as escapes, which read back as escapes.
                    if (encoding == TextEncoding::Windows1252 && !canEncode(text, encoding))
                        continue;
                    const QByteArray bytes = styleSheetFileBytes(read, layout, emptyRules, encoding, comments);
                    // decodeText is given only the bytes, so the encoding has to be recognisable
                    // from the output itself.
                    const StyleSheet again = normalized(ParseStyleText(decodeText(bytes).text), comments);
                    // Both sides are normalized with the same comment mode; doing it to one side
                    // only would report line ends or dropped comments as errors.
                    const StyleSheet expected =
                        normalized(emptyRules == EmptyRules::Keep ? read : withoutEmptyRules(read), comments);
                    // Compared by hand first so that the input and the written text are logged on
                    // a mismatch. The QCOMPARE inside then records the failure and leaves the
                    // function.
                    if (again != expected) {
                        qWarning().noquote() << "input:" << text << "\nwritten:" << decodeText(bytes).text;
                        QCOMPARE(again, expected);
                    }
                }
            }
        }
    }
}

} // namespace

class TestWriterRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void sheets_data();
    void sheets();
    void generatedSheets();
};

void TestWriterRoundTrip::sheets_data()
{
    QTest::addColumn<QString>("text");

    QTest::addRow("plain rules") << QStringLiteral("TD { font-family: Verdana; font-size: 11pt; color: #000080 }\nP{margin:0}");
    QTest::addRow("empty rules") << QStringLiteral("P { }\nH1 {color: red}\nEM {}");
    QTest::addRow("importance") << QStringLiteral("A:hover { color: red !important; margin: 0 ! IMPORTANT }");
    // Both declarations must survive in order; a sheet keyed by property name would lose the
    // first.
    QTest::addRow("same name twice") << QStringLiteral("DIV { background: red; background: rgba(0, 0, 0, .5) }");
    QTest::addRow("filter with = and :")
        << QStringLiteral("IMG { filter: progid:DXImageTransform.Microsoft.Alpha(opacity=50) }");
    QTest::addRow("separators inside strings and parentheses")
        << QStringLiteral("P { content: \"a; b { }\"; background: url(data:image/png;base64,AAAA) }");
    QTest::addRow("value holding { }") << QStringLiteral("Q { quotes: \"{ }\" \"}\" }");
    QTest::addRow("namespaced tag") << QStringLiteral("my\\:widget { display: block }");
    QTest::addRow("items kept whole")
        << QStringLiteral("@charset \"utf-8\";\nP { color: red }\n@media print {\n  P { color: black }\n}\n"
                          "@font-face { font-family: X; src: url(x.woff) }\n");
    QTest::addRow("comments and markup") << QStringLiteral("<style><!-- /* c */ P { color: red } --></style>");
    // The accented letter and the euro sign exist in Windows-1252, the arrow and the emoji do not,
    // so this row skips that encoding.
    QTest::addRow("non-Latin text") << QStringLiteral(".note::before { content: \"\u2192 \u00e9\u20ac \U0001F600\" }");
    QTest::addRow("unbalanced braces") << QStringLiteral("P { color: red } } H1 { margin: 0");
    QTest::addRow("empty") << QString();
    QTest::addRow("comments between tokens")
        << QStringLiteral("/* head */\nP/**/{/**/color/**/:/**/red/**/;/**/}/* tail */");
    QTest::addRow("comments inside selectors and values")
        << QStringLiteral("a /* x */ b, c/*y*/d { margin: 0 /* top */ auto; /* before */ color: red /* end */ }");
    QTest::addRow("unclosed comment at the end") << QStringLiteral("P { color: red }\n/* unclosed { a: b }");
    QTest::addRow("at-rules with and without blocks")
        << QStringLiteral("@import 'a.css';\n@layer x;\n@media (min-width: 1px) { @supports (display: grid) "
                          "{ P { a: b } } }\n@font-face { font-family: X }\nQ { c: d }\n@charset \"x\"");
    QTest::addRow("statements inside blocks")
        << QStringLiteral("a { @import \"a.css\" }\n@media screen {@content}\nb { @apply p-2; color: red }");
    QTest::addRow("braces and semicolons in strings, url() and parentheses")
        << QStringLiteral("P { content: \"};{\"; background: url(a;b{}.png); width: calc((1px + 2px) * 3) }");
    QTest::addRow("braces inside parentheses")
        << QStringLiteral("@supports (--element(\".minwidth\", { \"minWidth\": 300 })) {\n  .a { color: red }\n}\n"
                          "P { x: f({ y: 1 }) }");
    // After C++ unescaping the text is \{ P\;x { content: "\""; a\:b: c }, so a brace, a
    // semicolon, a quote and a colon each appear escaped and must not act as separators.
    QTest::addRow("escapes") << QStringLiteral("\\{ P\\;x { content: \"\\\"\"; a\\:b: c }");
    QTest::addRow("empty declarations and stray semicolons") << QStringLiteral("P { ; ; color: red;; ; }");
    QTest::addRow("closing brace leading the first selector") << QStringLiteral("}}{}");
    QTest::addRow("closing brace leading the first rule written")
        << QStringLiteral("/* c */ P{}}}{a:b}\n}Q{c:d}");
    QTest::addRow("closing brace leading a first selector with an at-keyword")
        << QStringLiteral("}@cbody\n;\n\tbg: #FFF;\n}\nh1\n{\n\ta: b;\n}\n");
    QTest::addRow("selector leaving a parenthesis open")
        << QStringLiteral("a:not(.b {}\n.c:not(.d) { x: y }\np { q: r }\ne:is(f { g: h }\ni { j: k }");
    QTest::addRow("value leaving a string open") << QStringLiteral("{y:\"\n}\nP { a: 'b\n; c: d }");
    QTest::addRow("last value ending in an escaped brace") << QStringLiteral("{!:\\}}\nP { a: b; c: d\\} }");
    // The backslash stands directly before the line break. Were the writer to join a semicolon
    // straight onto it, the semicolon would become escaped and the next declaration would be
    // swallowed.
    QTest::addRow("value ending in a backslash") << QStringLiteral("P { a: b\\\n; c: d\\\n}");
    QTest::addRow("selector and name leaving a string open") << QStringLiteral("\"\n{}\nP { a'\n: b }");
    QTest::addRow("last value leaving a parenthesis open") << QStringLiteral("P { a: b; content: \"x\"f(}");
    QTest::addRow("last value leaving a string open in a parenthesis") << QStringLiteral("</{\nt:a(--ap\n\";\n}\n");
    // Mixes CR LF, lone CR and lone LF, which the as-written check must return untouched.
    QTest::addRow("line end mix, no final line end")
        << QStringLiteral("P { a: b }\r\nQ {\r c: d\n}\r\n\nR{e:f}");

    // A sample that cannot be opened costs only this row and a warning; the rows above still run.
    // Its text is encoded again as UTF-8 in checkRoundTrip, so the exact comparison is with that
    // and not with the file's own bytes.
    QFile sample(QStringLiteral(VELMARA_TEST_DATA "/reader/frameworks-sample.css"));
    if (sample.open(QIODevice::ReadOnly))
        QTest::addRow("framework sample") << decodeText(sample.readAll()).text;
    else
        qWarning("framework sample missing");
}

void TestWriterRoundTrip::sheets()
{
    QFETCH(QString, text);
    checkRoundTrip(text);
}

void TestWriterRoundTrip::generatedSheets()
{
    // The tables mix plain entries with awkward ones: an escaped colon, an at-rule, an empty
    // value, and semicolons or braces inside strings and parentheses.
    const QStringList selectors = {"P", "A:hover", ".note", "#id", "ns\\:tag", "UL LI", "H1, H2", "@media print"};
    const QStringList names = {"color", "margin", "font-family", "filter", "background", "content", "x"};
    const QStringList values = {"red", "0 auto", "\"Times New Roman\", serif", "url(a;b.png)", "\"{ }\"",
                                "1px !important", "progid:A.B(x=1)", "", "\u00e9\u2192", "a:b", "(;)"};
    // A fixed seed repeats the same 500 sheets on each run. Changing a table's size or adding a
    // draw shifts the sheets that follow.
    QRandomGenerator random(151226);
    for (int round = 0; round < 500; ++round) {
        QString text;
        // The bound is exclusive, so a sheet has 0 to 5 rules and a rule 0 to 3 declarations;
        // empty texts and empty rules therefore turn up as well.
        const int rules = random.bounded(6);
        for (int r = 0; r < rules; ++r) {
            text += selectors.at(random.bounded(int(selectors.size())));
            text += random.bounded(2) ? QStringLiteral(" {") : QStringLiteral("\n{\n");
            const int entries = random.bounded(4);
            for (int e = 0; e < entries; ++e) {
                text += names.at(random.bounded(int(names.size())));
                text += QStringLiteral(": ");
                text += values.at(random.bounded(int(values.size())));
                text += random.bounded(3) ? QStringLiteral("; ") : QStringLiteral(";\n");
            }
            text += QStringLiteral("}\n");
        }
        checkRoundTrip(text);
        // A failed QCOMPARE returns only from checkRoundTrip, so without this test the loop would
        // carry on and bury the first failing sheet under later ones.
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_GUILESS_MAIN(TestWriterRoundTrip)
#include "tst_writerroundtrip.moc"
