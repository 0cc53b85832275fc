/*
 * Checks the text written from style sheet models, for saving, the clipboard and previews, against
 * literal strings and against slower or separate ways of building the same text. Data functions
 * fill tables of sheets, settings and expected output, and the slot of the same name runs once per
 * row. Most sheets are built directly as rules with a depth; the comment tests read theirs from
 * source text, since that is where the comments stand. Lists from the writer hold one item per
 * entry, and joinLines turns them into file text. Two tests with fixed random seeds compare whole
 * functions on generated input, so they say that two ways agree, while the tables say what the
 * output is.
 */
#include "NestedSheets.h"
#include "SheetText.h"

#include "core/sheet/SourceText.h"
#include "core/preview/WebPagePreview.h"
#include "core/search/Wildcard.h"
#include "core/sheet/ClipboardHtml.h"
#include "core/sheet/StyleWriter.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Search from the start, delete, search from the start again: the slow way, kept to
// check the one-pass version against it.
QString removeStyleElementsLiterally(QString text)
{
    // Each pass removes a match of non-zero length, so the text gets shorter and the loop ends
    // once nothing matches. Starting over matters because a deletion can bring two halves of a tag
    // together before the place just cut.
    for (;;) {
        // Declared inside the loop, so that no pass inherits the position of the match before it.
        int start = -1;
        const int length = FindWildcard(text, QStringLiteral("<style*</style>"), start);
        if (length == 0)
            return text;
        // FindWildcard hands back the position of the match counted from 1, while QString::remove
        // counts from 0, hence the - 1.
        text.remove(start - 1, length);
    }
}

} // namespace

// Qt Test runs the private slots in the order declared here and takes a slot ending in _data as
// the table of the slot named before that suffix, so both names must change together. Several
// slots share their name with the function they test. Inside the class the plain name finds the
// slot, which is why those calls start with "::".
class TestStyleWriter : public QObject
{
    Q_OBJECT
private slots:
    void commentsKeptInTheirPlace_data();
    void commentsKeptInTheirPlace();
    void commentsKeptInANestedTree();
    void nestedSheets_data();
    void nestedSheets();
    void nestedTwinInMultiLineLayout();
    void ruleText_data();
    void ruleText();
    void emptyRules_data();
    void emptyRules();
    void keptWholeItemsAreWrittenAsRead();
    void fileTextEndsEveryLineWithCrLf();
    void previewTwin_data();
    void previewTwin();
    void htmlClipboardText();
    void nothingToCopy_data();
    void nothingToCopy();
    void previewPage_data();
    void previewPage();
    void previewPageBaseLineIsAFileUrl_data();
    void previewPageBaseLineIsAFileUrl();
    void removeStyleElements_data();
    void removeStyleElements();
    void removeStyleElementsMatchesRepeatedSearch();
    void fileTextIsTheJoinedLines();
    void splitLines_data();
    void splitLines();
};

// The rows give one rule each and the exact text for it, without a line break after the closing
// brace. Entries are given as "name=value" and come out as "name: value;".
void TestStyleWriter::ruleText_data()
{
    QTest::addColumn<SelectorRule>("rule");
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("expected");

    // Three entries show the separators: single-line puts one space between entries and before the
    // closing brace, multi-line gives each entry its own line behind a TAB and puts both braces on
    // lines of their own.
    const SelectorRule td = rule(QStringLiteral("TD"),
        {QStringLiteral("font-family=Verdana"), QStringLiteral("font-size=11pt"),
         QStringLiteral("color=#000080")});
    QTest::addRow("single-line") << td << Layout::SingleLine
        << QStringLiteral("TD { font-family: Verdana; font-size: 11pt; color: #000080; }");
    QTest::addRow("multi-line") << td << Layout::MultiLine
        << QStringLiteral("TD\r\n{\r\n\tfont-family: Verdana;\r\n\tfont-size: 11pt;\r\n\tcolor: #000080;\r\n}");
    // With no entries the single-line form has one space between the braces, not two: "P { }" is
    // neither "P {}" nor "P {  }".
    QTest::addRow("empty single-line") << rule(QStringLiteral("P")) << Layout::SingleLine
        << QStringLiteral("P { }");
    // The multi-line form of an empty rule has no blank line between its braces.
    QTest::addRow("empty multi-line") << rule(QStringLiteral("P")) << Layout::MultiLine
        << QStringLiteral("P\r\n{\r\n}");
    QTest::addRow("importance travels in the value")
        << rule(QStringLiteral("A"), {QStringLiteral("color=red !important")}) << Layout::SingleLine
        << QStringLiteral("A { color: red !important; }");
    // The entry splits at its first "=" only. "filter=progid:...(opacity=50)" gives the name
    // "filter" and a value that still holds "opacity=50" and its own colon, neither of which may
    // be rewritten.
    QTest::addRow("value holding = and :")
        << rule(QStringLiteral("IMG"), {QStringLiteral("filter=progid:DXImageTransform.Microsoft.Alpha(opacity=50)")})
        << Layout::SingleLine
        << QStringLiteral("IMG { filter: progid:DXImageTransform.Microsoft.Alpha(opacity=50); }");
    // Two entries of one name are ordinary CSS: a browser that cannot read the second value falls
    // back to the first. Merging them, or changing their order, would change how the page looks.
    QTest::addRow("same name twice keeps both in order")
        << rule(QStringLiteral("DIV"), {QStringLiteral("background=red"), QStringLiteral("background=rgba(0,0,0,.5)")})
        << Layout::MultiLine
        << QStringLiteral("DIV\r\n{\r\n\tbackground: red;\r\n\tbackground: rgba(0,0,0,.5);\r\n}");
    // An entry without a value is still written, with the space after the colon, so "color="
    // becomes "color: ;" and the rule does not count as empty.
    QTest::addRow("empty value") << rule(QStringLiteral("B"), {QStringLiteral("color=")})
        << Layout::SingleLine << QStringLiteral("B { color: ; }");
    // Read as text, an unclosed "/*" leaves the parenthesis after it open: a ";" would join it.
    QTest::addRow("last value open after an unclosed comment")
        << rule(QStringLiteral("A"), {QStringLiteral("float=left"), QStringLiteral("content=\"/\" /* rtl: var(--x")})
        << Layout::SingleLine << QStringLiteral("A { float: left; content: \"/\" /* rtl: var(--x }");
}

void TestStyleWriter::ruleText()
{
    QFETCH(SelectorRule, rule);
    QFETCH(Layout, layout);
    QFETCH(QString, expected);
    // The local variable named rule hides the helper function of that name here, so this body
    // cannot build further rules with it.
    QCOMPARE(::ruleText(rule, layout), expected);
}

// One sheet is written in both layouts with both settings. Its middle rule, EM, has no entries, so
// it is the one item that comes and goes between the rows.
void TestStyleWriter::emptyRules_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<EmptyRules>("emptyRules");
    QTest::addColumn<QString>("expected");

    QTest::addRow("single, ignored") << Layout::SingleLine << EmptyRules::Ignore
        << QStringLiteral("H1 { color: red; }\r\nP { content: \"{ }\"; }\r\n");
    QTest::addRow("multi, ignored") << Layout::MultiLine << EmptyRules::Ignore
        << QStringLiteral("H1\r\n{\r\n\tcolor: red;\r\n}\r\nP\r\n{\r\n\tcontent: \"{ }\";\r\n}\r\n");
    QTest::addRow("single, kept") << Layout::SingleLine << EmptyRules::Keep
        << QStringLiteral("H1 { color: red; }\r\nEM { }\r\nP { content: \"{ }\"; }\r\n");
    QTest::addRow("multi, kept") << Layout::MultiLine << EmptyRules::Keep
        << QStringLiteral("H1\r\n{\r\n\tcolor: red;\r\n}\r\nEM\r\n{\r\n}\r\nP\r\n{\r\n\tcontent: \"{ }\";\r\n}\r\n");
}

// A rule whose value holds "{ }" has entries, so it is saved whatever the setting.
void TestStyleWriter::emptyRules()
{
    QFETCH(Layout, layout);
    QFETCH(EmptyRules, emptyRules);
    QFETCH(QString, expected);
    // The value of P holds the very text an empty single-line rule ends with. Deciding by
    // searching the written text for "{ }" would lose P along with EM; the expected rows allow
    // only a decision by the number of entries.
    const StyleSheet sheet = sheetOf({rule(QStringLiteral("H1"), {QStringLiteral("color=red")}),
                                      rule(QStringLiteral("EM")),
                                      rule(QStringLiteral("P"), {QStringLiteral("content=\"{ }\"")})});
    // A current index of -1 means that no rule is selected.
    QCOMPARE(joinLines(WriteStyleSheet(sheet, -1, layout, emptyRules, WritePurpose::File)), expected);
}

// Items made with makeVerbatim carry their source text and go out in it, whatever the layout and
// the setting for empty rules. The only change expected is in the line breaks.
void TestStyleWriter::keptWholeItemsAreWrittenAsRead()
{
    const QString charset = QStringLiteral("@charset \"utf-8\";");
    // The lone LF breaks, the missing ";" and the empty ".x { }" are there on purpose: rewriting
    // this text as rules would change each of them.
    const QString media = QStringLiteral("@media print {\n  p { color: black }\n  .x { }\n}");
    const QString emptyMedia = QStringLiteral("@media screen { }");
    const StyleSheet sheet = sheetOf({
        SelectorRule::makeVerbatim(RuleKind::Statement, charset, charset),
        rule(QStringLiteral("P"), {QStringLiteral("margin=0")}),
        SelectorRule::makeVerbatim(RuleKind::AtBlock, QStringLiteral("@media print"), media),
        SelectorRule::makeVerbatim(RuleKind::AtBlock, QStringLiteral("@media screen"), emptyMedia),
    });
    // Index 2 selects the "@media print" item as the current one. Both layouts must give the same
    // three kept texts; entry 1, the ordinary rule P, is not compared because it differs between
    // the layouts.
    for (const Layout layout : {Layout::SingleLine, Layout::MultiLine}) {
        const QStringList lines = WriteStyleSheet(sheet, 2, layout, EmptyRules::Ignore, WritePurpose::Preview);
        QCOMPARE(lines.size(), 4); // no twin for an item kept whole
        QCOMPARE(lines.at(0), charset);
        // Line breaks inside the kept text become CR LF, so the file does not mix two kinds. The
        // indentation and the empty inner rule stay, although empty rules are ignored here.
        QCOMPARE(lines.at(2), QString(media).replace(QLatin1String("\n"), QLatin1String("\r\n")));
        // This block has nothing inside, yet it stays under EmptyRules::Ignore: that setting
        // applies to rules with entries of their own, not to text kept whole.
        QCOMPARE(lines.at(3), emptyMedia);
    }
}

// joinLines ends each entry with CR LF, the last one included, instead of putting breaks between
// entries. An empty list therefore gives empty text and not a single line break.
void TestStyleWriter::fileTextEndsEveryLineWithCrLf()
{
    const StyleSheet sheet = sheetOf({rule(QStringLiteral("P"), {QStringLiteral("color=red")}),
                                      rule(QStringLiteral("H1"), {QStringLiteral("margin=0")})});
    // Rule 0 is current here, but writing for a file adds nothing for it: two rules give two
    // lines.
    QCOMPARE(joinLines(WriteStyleSheet(sheet, 0, Layout::SingleLine, EmptyRules::Ignore, WritePurpose::File)),
             QStringLiteral("P { color: red; }\r\nH1 { margin: 0; }\r\n"));
    QCOMPARE(joinLines({}), QString());
}

// For a preview the writer adds a twin: a second copy of the current rule's entries under the
// selector ".curstylepreview". The rows fix when there is one, where it stands among the written
// entries and which at-rules are wrapped around it. "current" is an index into the sheet's rules,
// not into the written lines.
void TestStyleWriter::previewTwin_data()
{
    QTest::addColumn<StyleSheet>("sheet");
    QTest::addColumn<int>("current");
    QTest::addColumn<EmptyRules>("emptyRules");
    QTest::addColumn<QStringList>("expected");

    QTest::addRow("class selector") << sheetOf({rule(QStringLiteral("P")), rule(QStringLiteral(".note"), {QStringLiteral("color=red")})})
        << 1 << EmptyRules::Ignore
        << QStringList{QStringLiteral(".note { color: red; }"), QStringLiteral(".curstylepreview { color: red; }")};
    // The selector "P" also occurs in "url(P.gif)". Making the twin by replacing text in the
    // finished line would break the address, so the selector has to be exchanged before the rule
    // is written.
    QTest::addRow("only the selector is replaced")
        << sheetOf({rule(QStringLiteral("P"), {QStringLiteral("background=url(P.gif)")})}) << 0 << EmptyRules::Ignore
        << QStringList{QStringLiteral("P { background: url(P.gif); }"),
                       QStringLiteral(".curstylepreview { background: url(P.gif); }")};
    QTest::addRow("current rule left out as empty has no twin")
        << sheetOf({rule(QStringLiteral("P")), rule(QStringLiteral("B"), {QStringLiteral("color=red")})}) << 0 << EmptyRules::Ignore
        << QStringList{QStringLiteral("B { color: red; }")};
    // Whether a rule without entries has a twin follows from whether the rule itself is written,
    // so the twin appears here with empty braces.
    QTest::addRow("kept empty current rule has a twin")
        << sheetOf({rule(QStringLiteral("P"))}) << 0 << EmptyRules::Keep
        << QStringList{QStringLiteral("P { }"), QStringLiteral(".curstylepreview { }")};
    QTest::addRow("no current rule") << sheetOf({rule(QStringLiteral("P"), {QStringLiteral("color=red")})})
        << -1 << EmptyRules::Ignore << QStringList{QStringLiteral("P { color: red; }")};

    using namespace NestedSheets;
    // A block with nested items takes several entries in single-line layout: the opening line with
    // its own entries, one for each child, then the closing brace.
    const QStringList btn{QStringLiteral(".btn { color: red;"), QStringLiteral("\t&:hover { color: blue; }"),
                          QStringLiteral("}")};
    // The current rule is the nested "&:hover" at index 1. Its twin is entry 3, after the closing
    // brace at entry 2: inside the block, ".curstylepreview" would match only elements within a
    // ".btn".
    QTest::addRow("nested rule: twin after its block") << nestedRule() << 1 << EmptyRules::Ignore
        << btn + QStringList{QStringLiteral(".curstylepreview { color: blue; }")};
    // The twin of a block takes the block's own entries and none of its children, so "color: blue"
    // from the nested rule is missing.
    QTest::addRow("block: twin of its own entries") << nestedRule() << 0 << EmptyRules::Ignore
        << btn + QStringList{QStringLiteral(".curstylepreview { color: red; }")};
    StyleSheet thenP = nestedRule();
    thenP.rules << NestedSheets::rule(0, QStringLiteral("P"), {QStringLiteral("color=green")});
    // The twin follows the outermost block that holds the current rule and pushes what comes after
    // it down by one: entries 0 to 2 are the block, 3 is the twin and 4 is P.
    QTest::addRow("nested twin before the next rule at the top") << thenP << 1 << EmptyRules::Ignore
        << btn + QStringList{QStringLiteral(".curstylepreview { color: blue; }"), QStringLiteral("P { color: green; }")};
    QTest::addRow("rule at the top after a block: twin right after it") << thenP << 2 << EmptyRules::Ignore
        << btn + QStringList{QStringLiteral("P { color: green; }"), QStringLiteral(".curstylepreview { color: green; }")};
    // The twin repeats the @layer and @media around the rule, so that it applies under the same
    // condition and in the same layer as the rule it stands for. It is one entry, number 5,
    // although it holds three nested blocks.
    QTest::addRow("twin inside the grouping rules that hold the rule") << mediaInLayer() << 2 << EmptyRules::Ignore
        << QStringList{QStringLiteral("@layer utilities {"), QStringLiteral("\t@media (width >= 40rem) {"),
                       QStringLiteral("\t\t.sm\\:flex { display: flex; }"), QStringLiteral("\t}"), QStringLiteral("}"),
                       QStringLiteral("@layer utilities { @media (width >= 40rem) { .curstylepreview { display: flex; } } }")};
    QTest::addRow("grouping rule at the top styles nothing: no twin") << mediaInLayer() << 0 << EmptyRules::Ignore
        << QStringList{QStringLiteral("@layer utilities {"), QStringLiteral("\t@media (width >= 40rem) {"),
                       QStringLiteral("\t\t.sm\\:flex { display: flex; }"), QStringLiteral("\t}"), QStringLiteral("}")};
    // "from" and "to" name points in an animation, not elements, so entries of a keyframe are not
    // turned into a rule for the preview element.
    QTest::addRow("keyframe: no twin") << keyframes() << 1 << EmptyRules::Ignore
        << QStringList{QStringLiteral("@keyframes spin {"), QStringLiteral("\tfrom { transform: rotate(0deg); }"),
                       QStringLiteral("\tto { transform: rotate(360deg); }"), QStringLiteral("}")};
    // The entries of @font-face describe a font and do not style an element. Under an element
    // selector, "src" would mean nothing.
    QTest::addRow("descriptor block: no twin") << fontFaceInLayer() << 1 << EmptyRules::Ignore
        << QStringList{QStringLiteral("@layer base {"),
                       QStringLiteral("\t@font-face { font-family: Inter; src: url(inter.woff2); }"), QStringLiteral("}")};
    // An item of kind Declarations has no selector of its own; its entries belong to the rule
    // around it. Its twin carries these entries and leaves out "padding", which belongs to the
    // first part of ".card".
    QTest::addRow("declarations: twin of their entries") << declarationsAfterNestedRule() << 2 << EmptyRules::Ignore
        << QStringList{QStringLiteral(".card { padding: 1rem;"), QStringLiteral("\t.title { font-weight: bold; }"),
                       QStringLiteral("\tmargin: 0; color: red;"), QStringLiteral("}"),
                       QStringLiteral(".curstylepreview { margin: 0; color: red; }")};
    // Here the at-rule holds entries directly, which is valid inside a rule. The condition goes
    // around the twin, as in the @layer row, but the entries come from the at-rule itself.
    QTest::addRow("@media in a rule: its entries style the rule, under its condition")
        << sheetOf({NestedSheets::rule(0, QStringLiteral(".btn"), {QStringLiteral("a=b")}),
                    NestedSheets::rule(1, QStringLiteral("@media (x)"), {QStringLiteral("color=red")})})
        << 1 << EmptyRules::Ignore
        << QStringList{QStringLiteral(".btn { a: b;"), QStringLiteral("\t@media (x) { color: red; }"), QStringLiteral("}"),
                       QStringLiteral("@media (x) { .curstylepreview { color: red; } }")};
    // What an unknown at-rule does to its content cannot be told, so a copy inside or outside it
    // could style the preview wrongly. The rule itself is still written as a child.
    QTest::addRow("unknown at-rule around: no twin")
        << sheetOf({NestedSheets::rule(0, QStringLiteral("@foo x")),
                    NestedSheets::rule(1, QStringLiteral(".a"), {QStringLiteral("c=d")})})
        << 1 << EmptyRules::Ignore << QStringList{QStringLiteral("@foo x {"), QStringLiteral("\t.a { c: d; }"), QStringLiteral("}")};
    // The child ".b" is left out, yet ".a" keeps the form of a block, with its closing brace in an
    // entry of its own, and is not folded back to ".a { c: d; }".
    QTest::addRow("nested current rule left out as empty: no twin")
        << sheetOf({NestedSheets::rule(0, QStringLiteral(".a"), {QStringLiteral("c=d")}), NestedSheets::rule(1, QStringLiteral(".b"))})
        << 1 << EmptyRules::Ignore << QStringList{QStringLiteral(".a { c: d;"), QStringLiteral("}")};
}

void TestStyleWriter::previewTwin()
{
    QFETCH(StyleSheet, sheet);
    QFETCH(int, current);
    QFETCH(EmptyRules, emptyRules);
    QFETCH(QStringList, expected);
    QCOMPARE(WriteStyleSheet(sheet, current, Layout::SingleLine, emptyRules, WritePurpose::Preview), expected);
    // Saving never carries the twin.
    QVERIFY(!joinLines(WriteStyleSheet(sheet, current, Layout::SingleLine, emptyRules, WritePurpose::File))
                 .contains(QLatin1String("curstylepreview")));
    // The preview moves the twin from rule to rule without writing the sheet again: it
    // must find it where the writer puts it, in either layout.
    for (const Layout layout : {Layout::SingleLine, Layout::MultiLine}) {
        // The start value is also the answer for "no twin": the comparisons below expect -1 from
        // both functions in that case.
        qsizetype twinLine = -1;
        // In multi-line layout one entry of the list spans several lines of text, so twinLine is a
        // position in this list and cannot be used to count lines in the joined text.
        const QStringList lines = WriteStyleSheet(sheet, current, layout, emptyRules, WritePurpose::Preview, &twinLine);
        const PreviewTwin twin = ::previewTwin(sheet, current, layout, emptyRules);
        QCOMPARE(twin.line, twinLine);
        // Without a twin the list must not be indexed with -1; the text to expect is then empty.
        QCOMPARE(twin.text, twinLine >= 0 ? lines.at(twinLine) : QString());
    }
}

// The rules stand between HTML comment marks inside a STYLE element, the old way to hide them from
// browsers that do not know the element. EM has no entries and is left out under Ignore.
void TestStyleWriter::htmlClipboardText()
{
    const StyleSheet sheet = sheetOf({rule(QStringLiteral("P"), {QStringLiteral("color=red")}), rule(QStringLiteral("EM"))});
    const std::optional<QString> text = ::htmlClipboardText(sheet, Layout::SingleLine, EmptyRules::Ignore);
    // QVERIFY leaves the slot when the optional is empty, so the dereference on the next line is
    // reached only with a value.
    QVERIFY(text);
    QCOMPARE(*text, QStringLiteral("<STYLE TYPE=\"TEXT/CSS\">\r\n<!--\r\nP { color: red; }\r\n-->\r\n</STYLE>\r\n"));
}

// There is something to copy when at least one rule would be written, not when the sheet has
// rules: two empty rules under Ignore give no value, while one empty rule under Keep does.
void TestStyleWriter::nothingToCopy_data()
{
    QTest::addColumn<StyleSheet>("sheet");
    QTest::addColumn<EmptyRules>("emptyRules");
    QTest::addColumn<bool>("copies");

    QTest::addRow("no rules") << StyleSheet() << EmptyRules::Keep << false;
    QTest::addRow("every rule left out") << sheetOf({rule(QStringLiteral("P")), rule(QStringLiteral("B"))})
                                         << EmptyRules::Ignore << false;
    QTest::addRow("empty rules kept") << sheetOf({rule(QStringLiteral("P"))}) << EmptyRules::Keep << true;
}

void TestStyleWriter::nothingToCopy()
{
    QFETCH(StyleSheet, sheet);
    QFETCH(EmptyRules, emptyRules);
    QFETCH(bool, copies);
    QCOMPARE(::htmlClipboardText(sheet, Layout::MultiLine, emptyRules).has_value(), copies);
    // The blanks around the sentence are part of the message and are compared too.
    QCOMPARE(nothingToCopyMessage(), QStringLiteral("    There is nothing to copy!                    "));
}

// The expected page is put together from a BASE line at the very top, the page's own text and one
// style element. Line breaks come out as CR LF throughout, whatever the page used.
void TestStyleWriter::previewPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("expected");

    // Follows from the folder "/site" that previewPage passes: a file URL with a slash at its end,
    // so that relative links resolve inside the folder. Changing one means changing the other.
    const QString base = QStringLiteral("<BASE HREF=\"file:///site/\">\r\n");
    const QString style = QStringLiteral("<style type=\"text/css\">\r\nP { color: red; }\r\n</style>\r\n\r\n");

    // The style element goes directly before "</head>", after whatever the head already holds, so
    // with equal specificity its rules win over earlier ones. The page's final break is not
    // doubled.
    QTest::addRow("before </head>")
        << QStringLiteral("<html><head><title>t</title></head>\n<body>x</body></html>\n")
        << base + QStringLiteral("<html><head><title>t</title>") + style
               + QStringLiteral("</head>\r\n<body>x</body></html>\r\n");
    // The tag is found in any case and is written back as it was. This page has no break at its
    // end, so the output gains one.
    QTest::addRow("before </HEAD> in upper case")
        << QStringLiteral("<HTML><HEAD>\r\n</HEAD><BODY></BODY></HTML>")
        << base + QStringLiteral("<HTML><HEAD>\r\n") + style + QStringLiteral("</HEAD><BODY></BODY></HTML>\r\n");
    // Without a head to close, the style element follows the BASE line, and the page's text starts
    // after one more break.
    QTest::addRow("no </head>: second line")
        << QStringLiteral("<p>one</p>\r\n<p>two</p>")
        << base + style + QStringLiteral("\r\n<p>one</p>\r\n<p>two</p>\r\n");
    // The first element spans several lines and its closing tag is in mixed case. Both go, so that
    // the page's embedded styles do not mix with the sheet being previewed.
    QTest::addRow("own style elements removed")
        << QStringLiteral("<head><STYLE type=\"text/css\">\nb { x: y }\n</Style><style>i{}</style></head>\n")
        << base + QStringLiteral("<head>") + style + QStringLiteral("</head>\r\n");
    // An empty page still gives the BASE line and the style element, so the sheet can be previewed
    // without any content.
    QTest::addRow("empty page") << QString() << base + style + QStringLiteral("\r\n");
}

// Every rule single-line and empty rules always left out, whatever the user's settings.
void TestStyleWriter::previewPage()
{
    QFETCH(QString, page);
    QFETCH(QString, expected);
    const StyleSheet sheet = sheetOf({rule(QStringLiteral("P"), {QStringLiteral("color=red")}), rule(QStringLiteral("EM"))});
    QCOMPARE(WritePreviewPage(sheet, page, QStringLiteral("/site")), expected);
}

// The folder goes through two encodings: as a URL, then as the value of an HTML attribute. The
// rows give folders that would come out wrong if either were left out.
void TestStyleWriter::previewPageBaseLineIsAFileUrl_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("baseLine");

    QTest::addRow("folder") << QStringLiteral("/home/ann/site") << QStringLiteral("<BASE HREF=\"file:///home/ann/site/\">");
    // A slash already at the end is not doubled, so this row and the one before it expect the same
    // line. For the root folder the single slash is both start and end.
    QTest::addRow("trailing slash") << QStringLiteral("/home/ann/site/") << QStringLiteral("<BASE HREF=\"file:///home/ann/site/\">");
    QTest::addRow("root") << QStringLiteral("/") << QStringLiteral("<BASE HREF=\"file:///\">");
    // A plain quote would end the HREF attribute and a plain "#" would start a fragment, cutting
    // the folder short. As %22 and %23 both stay part of the path; the space becomes %20.
    QTest::addRow("quote, space and # cannot end the address")
        << QStringLiteral("/w/a \"b\"#c") << QStringLiteral("<BASE HREF=\"file:///w/a%20%22b%22%23c/\">");
    // "&" is allowed in a URL path, so percent-encoding leaves it alone, but in HTML it starts a
    // character reference. It is escaped as "&amp;" in the second step.
    QTest::addRow("ampersand") << QStringLiteral("/w/R&D") << QStringLiteral("<BASE HREF=\"file:///w/R&amp;D/\">");
}

void TestStyleWriter::previewPageBaseLineIsAFileUrl()
{
    QFETCH(QString, folder);
    QFETCH(QString, baseLine);
    const QString page = WritePreviewPage(StyleSheet(), QStringLiteral("<p>"), folder);
    // The BASE line has to be the first one, so comparing the text before the first CR LF checks
    // its position as well as its content.
    QCOMPARE(page.section(QLatin1String("\r\n"), 0, 0), baseLine);
}

void TestStyleWriter::removeStyleElements_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::addRow("two elements, any case") << QStringLiteral("x<STYLE>a</Style>y<style>b</style>z") << QStringLiteral("xyz");
    QTest::addRow("unclosed stays") << QStringLiteral("a<style>b") << QStringLiteral("a<style>b");
    // A match ends at the first closing tag. Taking the last one would also delete the "b" between
    // them.
    QTest::addRow("shortest match") << QStringLiteral("<style>a</style>b</style>") << QStringLiteral("b</style>");
    // Removing "<style>x</style>" leaves "<st" and "yle>q</style>!" side by side, which now read
    // "<style>q</style>!". The second removal leaves "!". A single pass must look back across the
    // cut to get there.
    QTest::addRow("deletion joins a new element")
        << QStringLiteral("<st<style>x</style>yle>q</style>!") << QStringLiteral("!");
    // Under Unicode case folding U+017F, the long s, equals "s", so a general case-insensitive
    // comparison would take this for a style tag. HTML tag names fold only ASCII letters.
    QTest::addRow("non-ASCII letters do not fold") << QStringLiteral("<\u017Ftyle>a</style>")
                                                   << QStringLiteral("<\u017Ftyle>a</style>");
}

void TestStyleWriter::removeStyleElements()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(::removeStyleElements(text), expected);
}

// Compares the one-pass function with the literal helper at the top on 20000 random texts, mainly
// for matches that arise only after a deletion.
void TestStyleWriter::removeStyleElementsMatchesRepeatedSearch()
{
    // Besides whole tags there are halves, such as "<st" with "yle>" and "</sty" with "le>", so
    // that removing what stands between two halves often makes a new tag.
    const QStringList pieces = {QStringLiteral("<style"), QStringLiteral("</style>"), QStringLiteral("<STYLE>"),
                                QStringLiteral("</Style>"), QStringLiteral("<st"), QStringLiteral("yle>"),
                                QStringLiteral("</sty"), QStringLiteral("le>"), QStringLiteral("<"),
                                QStringLiteral(">"), QStringLiteral("x"), QStringLiteral("\r\n")};
    // The seed is fixed, so each run draws the same texts and a failing round can be repeated.
    QRandomGenerator random(20261215);
    for (int round = 0; round < 20000; ++round) {
        QString text;
        // bounded(14) gives 0 to 13 pieces, so the empty text is among the cases.
        const int count = random.bounded(14);
        for (int i = 0; i < count; ++i)
            text += pieces.at(random.bounded(int(pieces.size())));
        QCOMPARE(::removeStyleElements(text), removeStyleElementsLiterally(text));
    }
}

// The file text is built in one piece, in UTF-16 or straight in UTF-8: both must be the
// joined lines, whatever the characters (lone surrogates included).
void TestStyleWriter::fileTextIsTheJoinedLines()
{
    // The two surrogates are separate pieces: drawn one after the other, high before low, they
    // form one valid character, otherwise they stay unpaired. The UTF-8 writer must give what
    // toUtf8() makes of the whole text in both cases. CR, LF and NUL are there because they could
    // be taken for breaks or an end.
    const QList<QString> pieces = {QStringLiteral("a"), QStringLiteral("="), QStringLiteral(" "),
                                   QStringLiteral("\u00e9"), QStringLiteral("\u20ac"), QStringLiteral("\U0001F600"),
                                   QString(QChar(0xD800)), QString(QChar(0xDC00)), QString(QChar(0)),
                                   QStringLiteral("\n"), QStringLiteral("\r"), QStringLiteral("{ }")};
    QRandomGenerator random(4242);
    // Captures the generator by reference, so that each call continues the same sequence. The
    // upper bound is inclusive: text(4) joins 0 to 4 pieces, and a piece can be longer than one
    // character.
    const auto text = [&](int maxPieces) {
        QString t;
        const int count = random.bounded(maxPieces + 1);
        for (int i = 0; i < count; ++i)
            t += pieces.at(random.bounded(int(pieces.size())));
        return t;
    };
    for (int round = 0; round < 2000; ++round) {
        StyleSheet sheet;
        const int rules = random.bounded(5);
        for (int r = 0; r < rules; ++r) {
            // About one item in five is kept whole, so such items and ordinary rules follow each
            // other in changing order.
            if (random.bounded(5) == 0) {
                sheet.rules.append(SelectorRule::makeVerbatim(RuleKind::AtBlock, QStringLiteral("@x"), text(8)));
                continue;
            }
            // The selector can be empty or hold breaks and braces. That is fine here, because the
            // results are compared with each other and not with a text that must be valid CSS.
            SelectorRule rule = SelectorRule::makeRule(text(4));
            const int entries = random.bounded(4);
            for (int e = 0; e < entries; ++e)
                rule.entries.append(PropertyEntry(text(6)));
            sheet.rules.append(rule);
        }
        for (const Layout layout : {Layout::SingleLine, Layout::MultiLine}) {
            for (const EmptyRules emptyRules : {EmptyRules::Keep, EmptyRules::Ignore}) {
                // The list version is the reference, and its text is what the literal rows of the
                // other tests fix. The two direct writers have to follow any change to it.
                const QString joined = joinLines(WriteStyleSheet(sheet, -1, layout, emptyRules, WritePurpose::File));
                QCOMPARE(writeStyleSheetText(sheet, layout, emptyRules), joined);
                QCOMPARE(writeStyleSheetUtf8(sheet, layout, emptyRules), joined.toUtf8());
            }
        }
    }
    // Trees: blocks, Declarations items and items kept whole at any depth.
    for (int round = 0; round < 1000; ++round) {
        StyleSheet sheet;
        const int items = random.bounded(8);
        qint32 depth = 0;
        for (int r = 0; r < items; ++r) {
            // The first item stands at the top; a later one can be at most one level below the
            // item before it. After depth 2, bounded(4) gives 0 to 3, so a level is never skipped
            // on the way in, while several blocks can close at once.
            depth = r == 0 ? 0 : qint32(random.bounded(depth + 2));
            SelectorRule item;
            switch (random.bounded(5)) {
            case 0:
                item = SelectorRule::makeVerbatim(RuleKind::AtBlock, QStringLiteral("@x"), text(8));
                break;
            case 1:
                // Declarations are entries of an enclosing rule, so they need a depth above 0. At
                // the top this case falls through and makes an ordinary rule.
                if (depth > 0) {
                    item.kind = RuleKind::Declarations;
                    break;
                }
                Q_FALLTHROUGH();
            default:
                item = SelectorRule::makeRule(text(4));
            }
            // An item kept whole has its content in its text, so entries are added to the other
            // kinds only.
            if (!item.isVerbatim()) {
                const int entries = random.bounded(4);
                for (int e = 0; e < entries; ++e)
                    item.entries.append(PropertyEntry(text(6)));
            }
            // Set last, because the assignments in the switch replace the whole item and would
            // overwrite a depth given earlier.
            item.depth = depth;
            sheet.rules.append(item);
        }
        for (const Layout layout : {Layout::SingleLine, Layout::MultiLine}) {
            for (const EmptyRules emptyRules : {EmptyRules::Keep, EmptyRules::Ignore}) {
                const QString joined = joinLines(WriteStyleSheet(sheet, -1, layout, emptyRules, WritePurpose::File));
                QCOMPARE(writeStyleSheetText(sheet, layout, emptyRules), joined);
                QCOMPARE(writeStyleSheetUtf8(sheet, layout, emptyRules), joined.toUtf8());
            }
        }
    }
}

// CR LF, LF and CR each end a line, and a break ends a line rather than starting a new one. Hence
// empty text has no lines at all, and "a" with a final break has one.
void TestStyleWriter::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::addRow("empty") << QString() << QStringList();
    QTest::addRow("final break adds no line") << QStringLiteral("a\r\n") << QStringList{QStringLiteral("a")};
    // Three kinds of break in one text give four lines. Treating CR and LF separately would add an
    // empty line between "a" and "b".
    QTest::addRow("CR LF, LF, CR") << QStringLiteral("a\r\nb\nc\rd")
                                   << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    // Each of the two leading breaks ends an empty line: "\n\na" gives "", "" and "a".
    QTest::addRow("blank lines kept") << QStringLiteral("\n\na") << QStringList{QString(), QString(), QStringLiteral("a")};
    QTest::addRow("NUL is text") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"))
                                 << QStringList{QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"))};
}

void TestStyleWriter::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(::splitLines(text), lines);
}

// The rows fix the text for items with depth: a block stays open as long as deeper items follow
// it, and its closing brace stands on its own line at the block's depth.
void TestStyleWriter::nestedSheets_data()
{
    QTest::addColumn<StyleSheet>("sheet");
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<EmptyRules>("emptyRules");
    QTest::addColumn<QString>("expected");

    using namespace NestedSheets;
    // Both helpers keep empty rules, so they suit sheets where that setting makes no difference.
    // Rows about empty rules spell out all their columns.
    const auto single = [](const char *name, const StyleSheet &sheet, const QString &expected) {
        QTest::addRow("%s, single-line", name) << sheet << Layout::SingleLine << EmptyRules::Keep << expected;
    };
    const auto multi = [](const char *name, const StyleSheet &sheet, const QString &expected) {
        QTest::addRow("%s, multi-line", name) << sheet << Layout::MultiLine << EmptyRules::Keep << expected;
    };
    // In single-line layout a block's own entries stay on its opening line, and each child gets a
    // line with one TAB more. A rule without children keeps its braces on one line.
    single("nested rule", nestedRule(), QStringLiteral(".btn { color: red;\r\n\t&:hover { color: blue; }\r\n}\r\n"));
    // In multi-line layout the braces stand at the depth of the item and its entries one TAB
    // further in: "&:hover" at depth 1 has its entry behind two TABs.
    multi("nested rule", nestedRule(),
          QStringLiteral(".btn\r\n{\r\n\tcolor: red;\r\n\t&:hover\r\n\t{\r\n\t\tcolor: blue;\r\n\t}\r\n}\r\n"));
    single("@media in @layer", mediaInLayer(),
           QStringLiteral("@layer utilities {\r\n\t@media (width >= 40rem) {\r\n\t\t.sm\\:flex { display: flex; }\r\n"
                          "\t}\r\n}\r\n"));
    multi("@media in @layer", mediaInLayer(),
          QStringLiteral("@layer utilities\r\n{\r\n\t@media (width >= 40rem)\r\n\t{\r\n\t\t.sm\\:flex\r\n\t\t{\r\n"
                         "\t\t\tdisplay: flex;\r\n\t\t}\r\n\t}\r\n}\r\n"));
    single("keyframes", keyframes(),
           QStringLiteral("@keyframes spin {\r\n\tfrom { transform: rotate(0deg); }\r\n\tto { transform: rotate(360deg); }"
                          "\r\n}\r\n"));
    multi("keyframes", keyframes(),
          QStringLiteral("@keyframes spin\r\n{\r\n\tfrom\r\n\t{\r\n\t\ttransform: rotate(0deg);\r\n\t}\r\n\tto\r\n\t{"
                         "\r\n\t\ttransform: rotate(360deg);\r\n\t}\r\n}\r\n"));
    single("@font-face in @layer", fontFaceInLayer(),
           QStringLiteral("@layer base {\r\n\t@font-face { font-family: Inter; src: url(inter.woff2); }\r\n}\r\n"));
    multi("@font-face in @layer", fontFaceInLayer(),
          QStringLiteral("@layer base\r\n{\r\n\t@font-face\r\n\t{\r\n\t\tfont-family: Inter;\r\n"
                         "\t\tsrc: url(inter.woff2);\r\n\t}\r\n}\r\n"));
    // The entries after the nested rule stay after it, as a line of their own at the children's
    // depth. Moving them up to "padding" could change which declaration wins.
    single("declarations after a nested rule", declarationsAfterNestedRule(),
           QStringLiteral(".card { padding: 1rem;\r\n\t.title { font-weight: bold; }\r\n\tmargin: 0; color: red;\r\n}\r\n"));
    multi("declarations after a nested rule", declarationsAfterNestedRule(),
          QStringLiteral(".card\r\n{\r\n\tpadding: 1rem;\r\n\t.title\r\n\t{\r\n\t\tfont-weight: bold;\r\n\t}\r\n"
                         "\tmargin: 0;\r\n\tcolor: red;\r\n}\r\n"));
    // Only the first line of a kept item is indented. The lines after it keep the blanks of the
    // source, because a TAB added to them could land inside a string or a comment.
    single("kept whole at depth", keptWholeAtDepth(),
           QStringLiteral(".a { color: red;\r\n\t@unknown x {\r\n  y: z;\r\n}\r\n\t@apply b;\r\n}\r\n"));
    multi("kept whole at depth", keptWholeAtDepth(),
          QStringLiteral(".a\r\n{\r\n\tcolor: red;\r\n\t@unknown x {\r\n  y: z;\r\n}\r\n\t@apply b;\r\n}\r\n"));

    // The qualified name picks the helper that takes the depth as its first argument; the plain
    // rule() used above takes none.
    const StyleSheet emptyBlock({NestedSheets::rule(0, QStringLiteral(".a")),
                                 NestedSheets::rule(1, QStringLiteral("&:hover"), {QStringLiteral("color=blue")})});
    // ".a" has no entries but holds a child, and leaving it out would lose the child too. Only
    // items without entries and without children count as empty.
    QTest::addRow("block without entries of its own stays when empty rules are ignored")
        << emptyBlock << Layout::SingleLine << EmptyRules::Ignore
        << QStringLiteral(".a {\r\n\t&:hover { color: blue; }\r\n}\r\n");
    const StyleSheet emptyChild({NestedSheets::rule(0, QStringLiteral(".a"), {QStringLiteral("color=red")}),
                                 NestedSheets::rule(1, QStringLiteral(".b")),
                                 NestedSheets::rule(1, QStringLiteral(".c"), {QStringLiteral("x=y")})});
    QTest::addRow("empty nested rule left out") << emptyChild << Layout::SingleLine << EmptyRules::Ignore
        << QStringLiteral(".a { color: red;\r\n\t.c { x: y; }\r\n}\r\n");
    QTest::addRow("empty nested rule kept") << emptyChild << Layout::MultiLine << EmptyRules::Keep
        << QStringLiteral(".a\r\n{\r\n\tcolor: red;\r\n\t.b\r\n\t{\r\n\t}\r\n\t.c\r\n\t{\r\n\t\tx: y;\r\n\t}\r\n}\r\n");
    // Whether an item is a block is decided by the items below it in the sheet, not by what
    // remains of them: ".b" is left out, "@layer a" stays with its two braces.
    QTest::addRow("block whose children are all left out stays")
        << StyleSheet({NestedSheets::rule(0, QStringLiteral("@layer a")), NestedSheets::rule(1, QStringLiteral(".b"))})
        << Layout::SingleLine << EmptyRules::Ignore << QStringLiteral("@layer a {\r\n}\r\n");
    // Declarations have no selector or braces to show, so without entries there is nothing to
    // write, not even a blank line under EmptyRules::Keep.
    QTest::addRow("declarations without entries write nothing")
        << StyleSheet({NestedSheets::rule(0, QStringLiteral(".a"), {QStringLiteral("a=b")}),
                       NestedSheets::rule(1, QStringLiteral(".b"), {QStringLiteral("c=d")}), declarations(1, {})})
        << Layout::SingleLine << EmptyRules::Keep << QStringLiteral(".a { a: b;\r\n\t.b { c: d; }\r\n}\r\n");
    // As the last entry of a rule, a value that leaves a parenthesis open takes no ";":
    // the reader's parenthesis would take it in.
    QTest::addRow("last declaration before the block's end, parenthesis open")
        << StyleSheet({NestedSheets::rule(0, QStringLiteral(".a")), NestedSheets::rule(1, QStringLiteral(".b"), {QStringLiteral("c=d")}),
                       declarations(1, {QStringLiteral("e=f"), QStringLiteral("g=url(x")})})
        << Layout::SingleLine << EmptyRules::Keep
        << QStringLiteral(".a {\r\n\t.b { c: d; }\r\n\te: f; g: url(x\r\n}\r\n");
    // The empty ".b" is left out, so the declarations come first in the block. Since ".c" follows
    // them, their last entry needs its ";", or the next selector would be read as part of the
    // value.
    QTest::addRow("declarations followed by a rule take every \";\"")
        << StyleSheet({NestedSheets::rule(0, QStringLiteral(".a")), NestedSheets::rule(1, QStringLiteral(".b")),
                       declarations(1, {QStringLiteral("e=f")}), NestedSheets::rule(1, QStringLiteral(".c"), {QStringLiteral("x=y")})})
        << Layout::MultiLine << EmptyRules::Ignore
        << QStringLiteral(".a\r\n{\r\n\te: f;\r\n\t.c\r\n\t{\r\n\t\tx: y;\r\n\t}\r\n}\r\n");
    QTest::addRow("first block starting with a brace gets one more")
        << StyleSheet({NestedSheets::rule(0, QStringLiteral("}x")), NestedSheets::rule(1, QStringLiteral(".b"), {QStringLiteral("c=d")})})
        << Layout::SingleLine << EmptyRules::Keep << QStringLiteral("}}x {\r\n\t.b { c: d; }\r\n}\r\n");
    // The step from depth 2 back to 0 closes two blocks, the inner one first, before "p" is
    // written at the margin.
    QTest::addRow("blocks closed before the next item at the top")
        << StyleSheet({NestedSheets::rule(0, QStringLiteral("@media x")), NestedSheets::rule(1, QStringLiteral(".a")),
                       NestedSheets::rule(2, QStringLiteral("&.b"), {QStringLiteral("c=d")}),
                       NestedSheets::rule(0, QStringLiteral("p"), {QStringLiteral("e=f")})})
        << Layout::SingleLine << EmptyRules::Keep
        << QStringLiteral("@media x {\r\n\t.a {\r\n\t\t&.b { c: d; }\r\n\t}\r\n}\r\np { e: f; }\r\n");
}

// Each item on its line, one TAB further in per depth; the file text is the joined lines.
void TestStyleWriter::nestedSheets()
{
    QFETCH(StyleSheet, sheet);
    QFETCH(Layout, layout);
    QFETCH(EmptyRules, emptyRules);
    QFETCH(QString, expected);
    // Each row is checked three times: as UTF-16 text, as UTF-8 bytes and as joined list, so a
    // change in one of the writers cannot pass unseen.
    QCOMPARE(writeStyleSheetText(sheet, layout, emptyRules), expected);
    QCOMPARE(writeStyleSheetUtf8(sheet, layout, emptyRules), expected.toUtf8());
    QCOMPARE(joinLines(WriteStyleSheet(sheet, -1, layout, emptyRules, WritePurpose::File)), expected);
}

// previewTwin compares two functions with each other in this layout; here the position and the
// text are given literally.
void TestStyleWriter::nestedTwinInMultiLineLayout()
{
    qsizetype twinLine = -1;
    const QStringList lines = WriteStyleSheet(NestedSheets::mediaInLayer(), 2, Layout::MultiLine, EmptyRules::Ignore,
                                              WritePurpose::Preview, &twinLine);
    // The block takes entries 0 to 4: two openings, the rule and two closing braces. An opening
    // with its brace on the next line is still one entry, so the index is the same as in
    // single-line layout.
    QCOMPARE(twinLine, 5);
    QCOMPARE(lines.at(twinLine),
             QStringLiteral("@layer utilities\r\n{\r\n\t@media (width >= 40rem)\r\n\t{\r\n\t\t.curstylepreview\r\n"
                            "\t\t{\r\n\t\t\tdisplay: flex;\r\n\t\t}\r\n\t}\r\n}"));
}

// A tree with the comments of its source: each where it stood, the block's last ones
// before its closing line and the one after its brace after that line.
void TestStyleWriter::commentsKeptInANestedTree()
{
    // The source itself is flat: three rules at the top, with comments before a rule, at the end
    // of a block, after a brace and behind an entry.
    StyleSheet sheet = sheetWithSource(QStringLiteral(
        "/* r */ .a { color: red;\n  /* end */\n} /* after a */\n/* b */ .b { x: y; /* x */ }\nP { q: r }"));
    // Makes sure that index 1 exists before it is used below.
    QCOMPARE(sheet.rules.size(), 3);
    sheet.rules[1].depth = 1;
    QCOMPARE(writeStyleSheetText(sheet, Layout::SingleLine, EmptyRules::Keep, Comments::Keep),
             QStringLiteral("/* r */\r\n.a { color: red;\r\n\t/* b */\r\n\t.b { x: y; /* x */ }\r\n\t/* end */\r\n"
                            "} /* after a */\r\nP { q: r; }\r\n"));
    QCOMPARE(writeStyleSheetText(sheet, Layout::MultiLine, EmptyRules::Keep, Comments::Keep),
             QStringLiteral("/* r */\r\n.a\r\n{\r\n\tcolor: red;\r\n\t/* b */\r\n\t.b\r\n\t{\r\n\t\tx: y; /* x */\r\n"
                            "\t}\r\n\t/* end */\r\n} /* after a */\r\nP\r\n{\r\n\tq: r;\r\n}\r\n"));
    // Without them, the plain layout's text.
    QCOMPARE(withoutComments(writeStyleSheetText(sheet, Layout::SingleLine, EmptyRules::Keep, Comments::Keep))
                 .remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1String("\r\n")),
             writeStyleSheetText(sheet, Layout::SingleLine, EmptyRules::Keep)
                 .remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1String("\r\n")));
}

// Each row gives a source text and what it becomes in both layouts with comments kept. The layout
// is still rebuilt, so the rows show to which entry, line or brace a comment belongs once the
// original spacing is gone.
void TestStyleWriter::commentsKeptInTheirPlace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("single");
    QTest::addColumn<QString>("multi");
    QTest::addColumn<QString>("inString"); // what looks like a comment but is text

    // In multi-line layout a comment before the first entry gets a line of its own, while one
    // after the last entry stays on that entry's line.
    QTest::addRow("before the rule, an entry and the block's end")
        << QStringLiteral("/* r */ P { /* e */ color: red; top: 0; /* end */ }")
        << QStringLiteral("/* r */\r\nP { /* e */ color: red; top: 0; /* end */ }\r\n")
        << QStringLiteral("/* r */\r\nP\r\n{\r\n\t/* e */\r\n\tcolor: red;\r\n\ttop: 0; /* end */\r\n}\r\n")
        << QString();
    QTest::addRow("inside a value or selector, where it stood")
        << QStringLiteral("a /* x */ b { margin: 0 /* top */ auto }")
        << QStringLiteral("a /* x */ b { margin: 0 /* top */ auto; }\r\n")
        << QStringLiteral("a /* x */ b\r\n{\r\n\tmargin: 0 /* top */ auto;\r\n}\r\n")
        << QString();
    QTest::addRow("between two words, the words stay apart")
        << QStringLiteral(".a/*x*/.b, p/*y*/em { margin: 0/**/auto }")
        << QStringLiteral(".a/*x*/.b, p/*y*/ em { margin: 0/**/ auto; }\r\n")
        << QStringLiteral(".a/*x*/.b, p/*y*/ em\r\n{\r\n\tmargin: 0/**/ auto;\r\n}\r\n")
        << QString();
    QTest::addRow("on an entry's line and after a rule's brace")
        << QStringLiteral("P {\n  a: b; /* one */\n  c: d /* two */\n} /* three */\nQ { e: f }")
        << QStringLiteral("P { a: b; /* one */ c: d; /* two */ } /* three */\r\nQ { e: f; }\r\n")
        << QStringLiteral("P\r\n{\r\n\ta: b; /* one */\r\n\tc: d; /* two */\r\n} /* three */\r\nQ\r\n{\r\n\te: f;\r\n}\r\n")
        << QString();
    QTest::addRow("after a value, it stays on the entry's line")
        << QStringLiteral("P { a: b /* after */; c: d }")
        << QStringLiteral("P { a: b; /* after */ c: d; }\r\n")
        << QStringLiteral("P\r\n{\r\n\ta: b; /* after */\r\n\tc: d;\r\n}\r\n")
        << QString();
    // A break inside a comment becomes CR LF like the others, while the blanks that line up its
    // second line are kept.
    QTest::addRow("at the end of the sheet, over lines")
        << QStringLiteral("P { a: b }\n/* one\n   two */\n")
        << QStringLiteral("P { a: b; }\r\n/* one\r\n   two */\r\n")
        << QStringLiteral("P\r\n{\r\n\ta: b;\r\n}\r\n/* one\r\n   two */\r\n")
        << QString();
    // The kept item's text already contains its comment, which must not be written a second time.
    // In the empty rule the comment is placed between the braces.
    QTest::addRow("in an empty rule and a kept item")
        << QStringLiteral("P { /* none */ }\n@media print { /* m */ Q { a: b } }")
        << QStringLiteral("P { /* none */ }\r\n@media print { /* m */ Q { a: b } }\r\n")
        << QStringLiteral("P\r\n{\r\n\t/* none */\r\n}\r\n@media print { /* m */ Q { a: b } }\r\n")
        << QString();
    // "/*/" closes itself, so the brace after it is text, comments kept or not.
    QTest::addRow("a comment closed by its own star, in a kept item")
        << QStringLiteral("@media print { Q /*/{/**/ a: b } }")
        << QStringLiteral("@media print { Q /*/{/**/ a: b } }\r\n")
        << QStringLiteral("@media print { Q /*/{/**/ a: b } }\r\n")
        << QString();
    QTest::addRow("a comment mark in a string over an escaped line break")
        << QStringLiteral("@media print { Q { content: \"a\\\r\n /* b */ c\" } }")
        << QStringLiteral("@media print { Q { content: \"a\\\r\n /* b */ c\" } }\r\n")
        << QStringLiteral("@media print { Q { content: \"a\\\r\n /* b */ c\" } }\r\n")
        << QStringLiteral("/* b */");
    // As the reader has it: the "/" and "*" that a deleted comment brings together open
    // another one.
    QTest::addRow("a slash and a star that a comment kept apart")
        << QStringLiteral("@media print { Q { a: b //**/* c */ } }")
        << QStringLiteral("@media print { Q { a: b //**/* c */ } }\r\n")
        << QStringLiteral("@media print { Q { a: b //**/* c */ } }\r\n")
        << QString();
}

// Kept, comments stand where they belong; left out, the output is the plain layout's.
void TestStyleWriter::commentsKeptInTheirPlace()
{
    QFETCH(QString, text);
    QFETCH(QString, single);
    QFETCH(QString, multi);
    const StyleSheet sheet = sheetWithSource(text);
    QCOMPARE(writeStyleSheetText(sheet, Layout::SingleLine, EmptyRules::Keep, Comments::Keep), single);
    QCOMPARE(writeStyleSheetText(sheet, Layout::MultiLine, EmptyRules::Keep, Comments::Keep), multi);
    // Dropping comments while writing must give the same text as removing them from the source
    // first and then reading and writing that, so the two places that recognise comments have to
    // agree.
    const QString dropped = writeStyleSheetText(sheet, Layout::SingleLine, EmptyRules::Keep, Comments::Drop);
    QCOMPARE(dropped,
             writeStyleSheetText(ParseStyleText(withoutComments(text)), Layout::SingleLine, EmptyRules::Keep));
    // Reading the written text again must find as many rules as before: a wrongly removed comment
    // could swallow a brace or join two rules.
    QCOMPARE(ParseStyleText(dropped).rules.size(), sheet.rules.size());
    // A second removal has nothing left to take out, so the dropped text holds no comment, and
    // marks inside strings are not taken for one.
    QCOMPARE(withoutComments(dropped), dropped);
    QFETCH(QString, inString);
    QVERIFY(dropped.contains(inString));
}

// Provides main() with a QCoreApplication, so the tests run without a display. The moc file
// included after it is needed because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestStyleWriter)
#include "tst_stylewriter.moc"
