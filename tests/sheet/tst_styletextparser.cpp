/*
 * Checks the text reader against tables of short CSS texts and the sheets they should give.
 * check() sends each row through the character reader and the UTF-8 reader with blocks kept whole
 * and, where that applies, through the default reading as well. The tables go from common rules
 * through text that a simpler reader would damage to items kept verbatim. The last test feeds
 * noise and extreme lengths, where what counts is that reading ends and that saving loses nothing.
 */
#include "SheetText.h"

#include "core/sheet/SourceText.h"
#include "core/sheet/StyleTextParser.h"

#include <QtTest>

class TestStyleTextParser : public QObject
{
    Q_OBJECT

private:
    static void addColumns()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<StyleSheet>("expected");
    }

    // The reader with blocks kept whole: on a flat sheet the same as with blocks read as
    // trees (tst_sheettree reads those).
    static void check()
    {
        QFETCH(QString, text);
        QFETCH(StyleSheet, expected);
        QCOMPARE(ParseStyleText(text, BlockReading::KeptWhole), expected);
        QCOMPARE(parseStyleUtf8(text.toUtf8(), BlockReading::KeptWhole), expected);
        // Sheets with an AtBlock item are left out, because a block kept whole here may be a tree
        // in the default reading. none_of is true for an empty list, so the text of blanks is
        // compared too.
        if (std::none_of(expected.rules.cbegin(), expected.rules.cend(),
                         [](const SelectorRule &r) { return r.kind == RuleKind::AtBlock; }))
            QCOMPARE(ParseStyleText(text), expected);
    }

private slots:
    void classicReading_data()
    {
        addColumns();
        QTest::addRow("rule with two entries")
            << QStringLiteral("P {color: red; margin: 0}")
            << sheetOf({rule("P", {"color=red", "margin=0"})});
        QTest::addRow("trailing semicolon")
            << QStringLiteral("P {color: red;}") << sheetOf({rule("P", {"color=red"})});
        QTest::addRow("spaced trailing semicolon")
            << QStringLiteral("P { color: red; }") << sheetOf({rule("P", {"color=red"})});
        QTest::addRow("selector over two lines")
            << QStringLiteral("H1,\r\nH2 {\r\n\tcolor: navy;\r\n\tfont-weight: bold;\r\n}")
            << sheetOf({rule("H1,H2", {"color=navy", "font-weight=bold"})});
        // "Helvetica, sans-serif" has no colon and so no name. It is taken as the rest of the
        // value before it, with a comma where the semicolon stood.
        QTest::addRow("semicolon inside a value joins with a comma")
            << QStringLiteral("P {font-family: Arial; Helvetica, sans-serif}")
            << sheetOf({rule("P", {"font-family=Arial, Helvetica, sans-serif"})});
        QTest::addRow("only the first colon divides")
            << QStringLiteral("P {filter: progid:DXImageTransform.Microsoft.Alpha(opacity=50)}")
            << sheetOf({rule("P", {"filter=progid:DXImageTransform.Microsoft.Alpha(opacity=50)"})});
        QTest::addRow("comment dropped")
            << QStringLiteral("/* note */ P {color: red}") << sheetOf({rule("P", {"color=red"})});
        QTest::addRow("import statement kept whole")
            << QStringLiteral("@import url(x.css); P {color: red}")
            << sheetOf({keptStatement("@import url(x.css);"), rule("P", {"color=red"})});
        QTest::addRow("style element with comment markers")
            << QStringLiteral("<style type=\"text/css\">\r\n<!--\r\nP {color: red}\r\n-->\r\n</style>")
            << sheetOf({rule("P", {"color=red"})});
        QTest::addRow("empty body") << QStringLiteral("P {}") << sheetOf({rule("P")});
        QTest::addRow("blank body") << QStringLiteral("P { }") << sheetOf({rule("P")});
        QTest::addRow("text without braces is kept whole") << QStringLiteral("P") << sheetOf({keptStatement("P")});
        QTest::addRow("only blanks") << QStringLiteral("  \r\n \r\n\t ") << StyleSheet();
        // The field " :  c" has an empty name, so it joins b after a comma; its colon goes and
        // three blanks remain. In the next row no entry comes before the nameless field, and it is
        // dropped.
        QTest::addRow("nameless field after a colon keeps its blanks")
            << QStringLiteral("P {a: b; :  c; d: e}") << sheetOf({rule("P", {"a=b,   c", "d=e"})});
        QTest::addRow("nameless first field is dropped")
            << QStringLiteral("P {stray; a: b}") << sheetOf({rule("P", {"a=b"})});
        QTest::addRow("value may be empty") << QStringLiteral("P {a:}") << sheetOf({rule("P", {"a="})});
        QTest::addRow("rule left open is kept whole")
            << QStringLiteral("P {a: b} Q {c: d") << sheetOf({rule("P", {"a=b"}), keptBlock("Q {c: d")});
        QTest::addRow("final statement without semicolon is kept whole")
            << QStringLiteral("P {a: b}\n@charset \"UTF-8\"\n")
            << sheetOf({rule("P", {"a=b"}), keptStatement("@charset \"UTF-8\"")});
        QTest::addRow("child selector in a style element survives the tag removal")
            << QStringLiteral("<style>UL > LI {a: b}</style>") << sheetOf({rule("UL > LI", {"a=b"})});
        // If the open comment ran to the end of the text, R would be lost. Instead its mark starts
        // an item that is kept up to the next closing brace.
        QTest::addRow("unclosed comment starts an item kept whole, the rest reads on")
            << QStringLiteral("P {a: b} /* Q {c: d} R {e: f}")
            << sheetOf({rule("P", {"a=b"}), keptBlock("/* Q {c: d}"), rule("R", {"e=f"})});
        QTest::addRow("comment between words leaves a space")
            << QStringLiteral("a/* x */b {c: d/**/e}") << sheetOf({rule("a b", {"c=d e"})});
        QTest::addRow("duplicate names stay in order")
            << QStringLiteral("P {background: red; background: url(a.png)}")
            << sheetOf({rule("P", {"background=red", "background=url(a.png)"})});
        QTest::addRow("character 0 ends the text")
            << QStringLiteral("P {a: b}") + QChar(0) + QStringLiteral(" Q {c: d}")
            << sheetOf({rule("P", {"a=b"})});
        QTest::addRow("important marker kept in the value")
            << QStringLiteral("P {color: red !important}") << sheetOf({rule("P", {"color=red !important"})});
    }
    void classicReading() { check(); }

    // Where reading word for word would damage a sheet in common use.
    void nothingIsDestroyed_data()
    {
        addColumns();
        // A semicolon inside quotes or url() belongs to the value. Splitting there would make
        // base64,R0lGOD a nameless field, joined again with a comma, and the URL would be broken.
        QTest::addRow("semicolon in a quoted data URL")
            << QStringLiteral(".ui-icon { background: url(\"data:image/gif;base64,R0lGOD\") }")
            << sheetOf({rule(".ui-icon", {"background=url(\"data:image/gif;base64,R0lGOD\")"})});
        QTest::addRow("semicolon in an unquoted URL")
            << QStringLiteral("P {background:url(data:image/png;base64,iVBO)}")
            << sheetOf({rule("P", {"background=url(data:image/png;base64,iVBO)"})});
        QTest::addRow("braces, tag and comment mark in a string")
            << QStringLiteral("A:after {content: \"} { <b> /* ;\"; color: red}")
            << sheetOf({rule("A:after", {"content=\"} { <b> /* ;\"", "color=red"})});
        // The value is '\'}' once C++ has read the literal: the backslash keeps the second quote
        // inside the string, so the first brace is text and the second closes the rule.
        QTest::addRow("escaped quote in a string")
            << QStringLiteral("Q:before {content: '\\'}'}")
            << sheetOf({rule("Q:before", {"content='\\'}'"})});
        QTest::addRow("colon in parentheses is no name")
            << QStringLiteral("P {background: url(http://x/a.png)}")
            << sheetOf({rule("P", {"background=url(http://x/a.png)"})});
        // A line break next to blanks goes and the blanks stay, two in this row. Directly between
        // words, as in the next row, it becomes a blank, while after the comma of "H1,\r\nH2" it
        // leaves nothing.
        QTest::addRow("descendant selector over a line break")
            << QStringLiteral(".nav\n  .item {a: b}") << sheetOf({rule(".nav  .item", {"a=b"})});
        QTest::addRow("descendant selector right after a line break")
            << QStringLiteral(".nav\n.item {a: b}") << sheetOf({rule(".nav .item", {"a=b"})});
        QTest::addRow("tab between two words")
            << QStringLiteral("P {margin: 0\tauto}") << sheetOf({rule("P", {"margin=0 auto"})});
        QTest::addRow("value over two lines")
            << QStringLiteral("P {grid-template-areas: \"a b\"\n    \"c d\"}")
            << sheetOf({rule("P", {"grid-template-areas=\"a b\"    \"c d\""})});
        QTest::addRow("tab in a string is kept")
            << QStringLiteral("P {content: \"a\tb\"}") << sheetOf({rule("P", {"content=\"a\tb\""})});
        // The string ends at the line break without its closing quote, so the brace on the next
        // line closes the rule and Q survives. The semicolon before the break is still part of the
        // string.
        QTest::addRow("unclosed string ends with its line")
            << QStringLiteral("P {content: \"oops;\n}\nQ {a: b}")
            << sheetOf({rule("P", {"content=\"oops;"}), rule("Q", {"a=b"})});
        // The closing brace wins over the open parenthesis. Up to that brace, "; b: c" counts as
        // inside the parentheses and stays in the value of a.
        QTest::addRow("unclosed parenthesis ends with its rule")
            << QStringLiteral("P {a: f(x; b: c} Q {d: e}")
            << sheetOf({rule("P", {"a=f(x; b: c"}), rule("Q", {"d=e"})});
        QTest::addRow("less-than in a comment spares a child selector")
            << QStringLiteral("/* IE < 9 */ UL > LI {a: b}") << sheetOf({rule("UL > LI", {"a=b"})});
        QTest::addRow("range media query keeps its comparison")
            << QStringLiteral("@media (width < 600px) { P {a: b} }")
            << sheetOf({keptBlock("@media (width < 600px) { P {a: b} }")});
        QTest::addRow("escaped characters in a selector")
            << QStringLiteral(".md\\:flex, .w-1\\/2, .\\[\\'x\\'\\] {a: b}")
            << sheetOf({rule(".md\\:flex, .w-1\\/2, .\\[\\'x\\'\\]", {"a=b"})});
        QTest::addRow("comment inside a value")
            << QStringLiteral("P {margin: 0 /* top */ auto}") << sheetOf({rule("P", {"margin=0  auto"})});
        QTest::addRow("markup after an unclosed comment goes as everywhere else")
            << QStringLiteral("<style>P {a: b; /* x }</Style>\r\n<style><!--A:hover {c: d}--></style>")
            << sheetOf({rule("P", {"a=b, /* x"}), rule("A:hover", {"c=d"})});
        QTest::addRow("markup after an unclosed comment in a value goes too")
            << QStringLiteral("<style>P {a: b /* x }</STYLE> <STYLE>Q {c: d}</STYLE>")
            << sheetOf({rule("P", {"a=b /* x"}), rule("Q", {"c=d"})});
    }
    void nothingIsDestroyed() { check(); }

    void itemsKeptWhole_data()
    {
        addColumns();
        // A kept block holds its text as written, with \r\n and inner blanks, whereas a rule that
        // is read loses its line breaks.
        QTest::addRow("media block")
            << QStringLiteral("P {a: b}\r\n@media print {\r\n  .nav { display: none }\r\n}\r\nQ {c: d}")
            << sheetOf({rule("P", {"a=b"}), keptBlock("@media print {\r\n  .nav { display: none }\r\n}"),
                        rule("Q", {"c=d"})});
        QTest::addRow("keyframes")
            << QStringLiteral("@keyframes spin { from { a: b } to { a: c } }")
            << sheetOf({keptBlock("@keyframes spin { from { a: b } to { a: c } }")});
        QTest::addRow("supports with nested media")
            << QStringLiteral("@supports (display: grid) { @media screen { P { a: b } } } Q {}")
            << sheetOf({keptBlock("@supports (display: grid) { @media screen { P { a: b } } }"), rule("Q")});
        QTest::addRow("nested style rule")
            << QStringLiteral(".card { color: red; &:hover { color: blue } }")
            << sheetOf({keptBlock(".card { color: red; &:hover { color: blue } }")});
        QTest::addRow("comment inside a kept block is kept")
            << QStringLiteral("@media print { /* x */ P { a: b } }")
            << sheetOf({keptBlock("@media print { /* x */ P { a: b } }")});
        // Braces within parentheses open no block: the kept block starts its body after the whole
        // prelude, and P stays a plain rule with the value f({y}).
        QTest::addRow("braces inside parentheses stay in the prelude")
            << QStringLiteral("@supports (--element(\".minwidth\", { \"minWidth\": 300 })) { .a { b: c } }\nP { x: f({y}) }")
            << sheetOf({keptBlock("@supports (--element(\".minwidth\", { \"minWidth\": 300 })) { .a { b: c } }"),
                        rule("P", {"x=f({y})"})});
        QTest::addRow("statement inside a block keeps the block whole")
            << QStringLiteral("a { @import \"a.css\" } @media screen {@content} b {c: d}")
            << sheetOf({keptBlock("a { @import \"a.css\" }"), keptBlock("@media screen {@content}"),
                        rule("b", {"c=d"})});
        QTest::addRow("charset and namespace")
            << QStringLiteral("@charset \"utf-8\";\n@namespace svg url(http://www.w3.org/2000/svg);\nP {a: b}")
            << sheetOf({keptStatement("@charset \"utf-8\";"),
                        keptStatement("@namespace svg url(http://www.w3.org/2000/svg);"), rule("P", {"a=b"})});
        QTest::addRow("import after another statement stays")
            << QStringLiteral("@charset \"utf-8\";\n@import url(x.css);\nP {color: red}")
            << sheetOf({keptStatement("@charset \"utf-8\";"), keptStatement("@import url(x.css);"),
                        rule("P", {"color=red"})});
        QTest::addRow("layer statement")
            << QStringLiteral("@layer base, components;") << sheetOf({keptStatement("@layer base, components;")});
        // With entries and nothing nested, a block is read as a rule even if its prelude is an
        // at-rule.
        QTest::addRow("flat at-rule block stays a rule")
            << QStringLiteral("@font-face { font-family: X; src: url(x.woff2) format(\"woff2\") }")
            << sheetOf({rule("@font-face", {"font-family=X", "src=url(x.woff2) format(\"woff2\")"})});
        // The inner rules are closed but @media is not, so the block takes in the rest of the
        // text, Q included.
        QTest::addRow("block left open runs to the end")
            << QStringLiteral("@media print { P { a: b }\n Q { c: d }")
            << sheetOf({keptBlock("@media print { P { a: b }\n Q { c: d }")});
        QTest::addRow("open braces by the thousand") << QString(5000, QLatin1Char('{'))
            << sheetOf({keptBlock(QString(5000, QLatin1Char('{')))});
    }
    void itemsKeptWhole() { check(); }

    void badInputEnds()
    {
        // Binary noise, unbalanced braces and a very long line: read, not rejected.
        QByteArray noise(200000, Qt::Uninitialized);
        // The fixed seed gives the same noise in each run. The unsigned product wraps at 32 bits,
        // and the top byte is taken because the low bits of such a generator repeat quickly. The
        // first step gives x = 3554416254, whose top byte is 211.
        quint32 x = 12345;
        for (char &c : noise) {
            x = x * 1103515245u + 12345u;
            c = char(x >> 24);
        }
        // The results of these two reads are not checked; it is enough that they return.
        parseStyleUtf8(QByteArray(noise));
        ParseStyleText(QString::fromLatin1(noise));
        // As written, what was read comes back byte for byte, also when rewritten item by item.
        const qsizetype nul = noise.indexOf('\0');
        // Text is read up to the first zero byte, but the reader also gets the whole file, so the
        // comparison covers the bytes after that point as well.
        StyleSheet read = parseStyleSource(noise, nul, noise.left(nul), TextEncoding::Utf8);
        QCOMPARE(asWrittenFileBytes(read, TextEncoding::Utf8), noise);
        // With the first item moved to the end the bytes can no longer be compared. The size still
        // can: dividers may be added between items, but the file must not shrink.
        if (!read.rules.isEmpty())
            read.rules.append(read.rules.takeFirst());
        QVERIFY(asWrittenFileBytes(read, TextEncoding::Utf8).size() >= noise.size());
        const QString longLine = QStringLiteral("P {a: ") + QString(3000000, QLatin1Char('x')) + QStringLiteral("}");
        const StyleSheet sheet = ParseStyleText(longLine);
        QCOMPARE(sheet.rules.size(), 1);
        QCOMPARE(sheet.rules.first().entries.first().value().size(), 3000000);
        QString closes;
        // Joined together, the last brace of one piece is closed by the first of the next. That
        // leaves one stray closing brace at the start, one open brace at the end and rules between
        // them, which must not all be lost.
        for (int i = 0; i < 20000; ++i)
            closes += QStringLiteral("} P {a: b} {");
        QVERIFY(!ParseStyleText(closes).rules.isEmpty());
    }
};

// APPLESS creates no application object, so a test added here cannot rely on an event loop. The
// .moc comes after the class because a Q_OBJECT class declared in a .cpp needs its meta-object
// code in the same file.
QTEST_APPLESS_MAIN(TestStyleTextParser)
#include "tst_styletextparser.moc"
