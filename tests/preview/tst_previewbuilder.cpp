/*
 * Checks the pages built from a style document: sheet text, samples, base address, encoding and
 * errors. Most tests fill a StyleDocument, hand it with settings and a temp file name to
 * buildPreview, and compare the returned lines or bytes. One test walks a PreviewPageCache through
 * random PreviewInput values and holds each result against buildPreview on the same input, so the
 * plain build is the reference for the cache. The last test runs PreviewWorker, which asks a
 * callback for its input and answers through a signal, and so needs a running event loop.
 */
#include "NestedSheets.h"

#include "core/preview/PreviewBuilder.h"
#include "core/preview/PreviewWorker.h"
#include "core/sheet/StyleDocument.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "SheetText.h"

namespace {

// Puts a page on disk and returns its full path. The QFile closes when it goes out of scope, which
// flushes the bytes, so a caller can build from the path at once. If the file cannot be opened,
// the path is empty.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(bytes);
    return path;
}

// Every kind of item the page treats apart: classic, listed, contextual and newer
// selectors, anchors (one sample a page), custom tags, empty rules and items kept whole.
StyleSheet generatedSheet(QRandomGenerator &random, int size)
{
    // Both draws from this list use the literal 20, the number of selectors here. A selector added
    // without raising it is not drawn, and one removed without lowering it lets a draw read past
    // the end. The same goes for the 2 items below and the 7 preludes in nestItems.
    static const char *const selectors[] = {
        "P", ".note", "#main", "H1, .x, #y", "DIV P", ".nav LI A", "A:link", "A:visited",
        "ul > li", "a:hover", "input[type=checkbox]:checked", "p::before", ":root", "*",
        "html.is-open body", "ns\\:tag", ".a, , .b", "TABLE TD", "h1 + p", "<b>",
    };
    static const char *const items[] = {"@media print { P { color: red } }", "@import url(x.css);"};
    StyleSheet sheet;
    for (int i = 0; i < size; ++i) {
        // On average one item in ten is kept whole, one is an empty rule and eight carry two
        // entries.
        const quint32 kind = random.bounded(10);
        if (kind == 0) {
            const QString text = QString::fromLatin1(items[random.bounded(2)]);
            sheet.rules << SelectorRule::makeVerbatim(text.startsWith(QLatin1String("@media")) ? RuleKind::AtBlock
                                                                                             : RuleKind::Statement,
                                                      verbatimCaption(RuleKind::AtBlock, text), text);
        } else if (kind == 1) {
            // Whether a rule without entries reaches the page depends on the EmptyRules setting of
            // the row.
            sheet.rules << rule(QString::fromLatin1(selectors[random.bounded(20)]), {});
        } else {
            // The colour is padded to three hex digits, so a draw of 10 gives color=#00a. The
            // margin carries the item's index, so two rules that drew the same selector still
            // differ in text, and a page that mixes them up fails the comparison.
            sheet.rules << rule(QString::fromLatin1(selectors[random.bounded(20)]),
                                {QStringLiteral("color=#%1").arg(random.bounded(0x1000), 3, 16, QLatin1Char('0')),
                                 QStringLiteral("margin=%1px").arg(i)});
        }
    }
    return sheet;
}

// The same sheet made a tree: items step in and out of blocks, some blocks are at-rules
// of each kind, some items entries after a nested rule.
void nestItems(QRandomGenerator &random, StyleSheet &sheet)
{
    static const char *const preludes[] = {"@media (x)", "@layer l", "@keyframes k", "@font-face", "@supports (a: b)",
                                           "&:hover", "> .c, &.d"};
    qint32 depth = 0;
    for (qsizetype i = 0; i < sheet.rules.size(); ++i) {
        SelectorRule &item = sheet.rules[i];
        // The upper limit of bounded() is left out, so the draw runs from 0 to depth + 1. After an
        // item at depth 2 the next one lands at 0, 1, 2 or 3: out by several levels, but in by one
        // at most. The first item has nothing to sit in and stays at 0.
        depth = i == 0 ? 0 : qint32(random.bounded(depth + 2));
        item.depth = depth;
        const quint32 pick = random.bounded(10);
        if (item.isVerbatim())
            continue;
        // Three in ten become a block but keep their entries. One in ten becomes bare declarations
        // holding just its first entry, which needs a depth above 0, as loose declarations must
        // sit inside some block, and a list that is not empty, as first() requires.
        if (pick < 3)
            item.selector = QString::fromLatin1(preludes[random.bounded(7)]);
        else if (pick == 3 && depth > 0 && !item.entries.isEmpty())
            item = NestedSheets::declarations(depth, {item.entries.first().text()});
    }
}

} // namespace

// Qt Test finds its tests by their being private slots. A slot ending in _data is no test itself:
// it fills the rows for its namesake, which then runs once a row.
class TestPreviewBuilder : public QObject
{
    Q_OBJECT
private slots:
    void stylePreviewOfDocument();
    void stylePreviewFollowsLayout();
    void pageKeyLeavesOutTheCurrentRule();
    void movedPageEqualsNewPage_data();
    void movedPageEqualsNewPage();
    void webPage_data();
    void webPage();
    void webPageCannotBeEndedBySheet();
    void eightBitPageKeepsItsBytes();
    void unreadablePageReportsError();
    void workerReportsOnlyTheNewestPage();
};

// Pins the parts of a style sheet's page to their positions: the sheet text at 5 to 7, the base
// line at 11, the samples from 16 on. A line added to or taken from the head shifts the indexes
// after it.
void TestPreviewBuilder::stylePreviewOfDocument()
{
    StyleDocument doc;
    StyleSheet sheet;
    sheet.rules << rule(QStringLiteral("P"), {QStringLiteral("color=red")})
                << rule(QStringLiteral(".note"), {QStringLiteral("margin=0")});
    doc.replaceSheet(sheet);
    doc.setCurrentRule(1);
    // The base line is made from this name: the file part is dropped and the folder keeps its
    // closing slash, which a browser needs to resolve relative addresses inside that folder.
    doc.setDocumentFileName(QStringLiteral("/home/ann/web/site.css"));
    const PreviewBuild build = buildPreview(doc, PreviewSettings(), QStringLiteral("/tmp/csstemp3.htm"));
    QVERIFY(build.ok);
    QCOMPARE(build.textEncoding, QByteArray("UTF-8"));
    // The current rule appears twice, the second time right after the original with
    // .curstylepreview as its selector.
    QCOMPARE(build.lines.mid(5, 3), (QStringList{QStringLiteral("P { color: red; }"), QStringLiteral(".note { margin: 0; }"),
                                                 QStringLiteral(".curstylepreview { margin: 0; }")}));
    QCOMPARE(build.lines.at(11), QStringLiteral("<BASE HREF=\"file:///home/ann/web/\">"));
    QVERIFY(build.lines.at(15).contains(QLatin1String("file:///tmp/csstemp3.htm#current")));
    QCOMPARE(build.lines.at(16), QStringLiteral("<velmara-group>"));
    // The mark stands directly before the sample of the current rule, and its name is the target
    // of the #current link checked above. The data-rule value is the rule's index in the sheet,
    // counted from 0.
    QCOMPARE(build.lines.at(18), QStringLiteral("<A NAME=\"current\"><FORM></FORM></A><velmara-sample data-rule=\"1\">"
                                                "<DIV CLASS=\"note\">Class: .note</DIV><BR></velmara-sample>"));
    QVERIFY(build.bytes.startsWith("<HTML>\r\n<HEAD>\r\n"));
    QVERIFY(build.bytes.endsWith("</BODY>\r\n</HTML>\r\n"));
}

// A view showing a page with the same key moves to another current rule in place, so the
// key must change with everything else on the page.
void TestPreviewBuilder::pageKeyLeavesOutTheCurrentRule()
{
    StyleDocument doc;
    StyleSheet sheet;
    sheet.rules << rule(QStringLiteral("P"), {QStringLiteral("color=red")})
                << rule(QStringLiteral(".note, H2"), {QStringLiteral("margin=0")})
                << rule(QStringLiteral(".empty"), {});
    doc.replaceSheet(sheet);
    const QString temp = QStringLiteral("/tmp/csstemp3.htm");
    // Selects the rule before building, so two calls with the default settings differ in nothing
    // but the current rule.
    const auto build = [&](int current, PreviewSettings settings = PreviewSettings()) {
        doc.setCurrentRule(current);
        return buildPreview(doc, settings, temp);
    };
    const PreviewBuild first = build(0);
    const PreviewBuild second = build(1);
    QCOMPARE(second.pageKey, first.pageKey);
    QCOMPARE(build(-1).pageKey, first.pageKey);
    QCOMPARE(build(2).pageKey, first.pageKey); // an empty rule left out of the sheet: no twin
    // Unlike the key, these fields follow the current rule: its index, the text of its twin and
    // its banner. The twin's selector replaces the whole list, so ".note, H2" becomes a single
    // .curstylepreview.
    QCOMPARE(second.currentRule, 1);
    QCOMPARE(second.currentTwin, QStringLiteral(".curstylepreview { margin: 0; }"));
    QVERIFY(second.bannerBox.startsWith(QLatin1String("<velmara-sample data-banner>")));
    QVERIFY(second.bannerBox.contains(QLatin1String("Current Class: .note, H2")));
    QVERIFY(build(2).currentTwin.isEmpty());

    // Another layout changes the sheet's text on the page even though the rules stay the same.
    PreviewSettings multi;
    multi.layout = Layout::MultiLine;
    QVERIFY(build(1, multi).pageKey != first.pageKey);
    doc.setCurrentRule(0);
    // The edit applies to the current rule, so rule 0 is selected first. P now says blue where the
    // first page said red.
    doc.SetPropertyValue(QStringLiteral("color: "), QStringLiteral("blue"));
    QVERIFY(build(0).pageKey != first.pageKey);
}

void TestPreviewBuilder::movedPageEqualsNewPage_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<EmptyRules>("emptyRules");
    QTest::addColumn<QString>("baseFolder");
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("nested");
    QTest::addRow("single line, empty rules left out") << Layout::SingleLine << EmptyRules::Ignore << QString() << 60 << false;
    QTest::addRow("multi-line, empty rules kept") << Layout::MultiLine << EmptyRules::Keep << QString() << 60 << false;
    QTest::addRow("as written, with a base") << Layout::AsWritten << EmptyRules::Ignore
                                             << QStringLiteral("/home/ann/web") << 60 << false;
    // Samples in several groups: a mark at a group's first sample stays inside that group.
    QTest::addRow("samples in groups") << Layout::SingleLine << EmptyRules::Keep << QString() << 400 << false;
    // Twins after the blocks at the top, inside grouping rules, or none.
    QTest::addRow("nested, single line, empty rules left out")
        << Layout::SingleLine << EmptyRules::Ignore << QString() << 60 << true;
    QTest::addRow("nested, multi-line, empty rules kept") << Layout::MultiLine << EmptyRules::Keep << QString() << 60 << true;
}

// The cache's moved page against a page built anew, through a walk of current rules with
// edits on the way.
void TestPreviewBuilder::movedPageEqualsNewPage()
{
    QFETCH(Layout, layout);
    QFETCH(EmptyRules, emptyRules);
    QFETCH(QString, baseFolder);
    QFETCH(int, items);
    QFETCH(bool, nested);
    // The seed is fixed, so a failing round and step come up again on the next run. Adding or
    // removing a draw changes the data that follows it.
    QRandomGenerator random(20261217);
    // One cache serves all four rounds, so each later round begins with the page of a different
    // sheet still held, which must not leak into the new one.
    PreviewPageCache cache;
    int nestedTwins = 0;
    for (int round = 0; round < 4; ++round) {
        PreviewInput input;
        input.sheet = generatedSheet(random, items);
        if (nested)
            nestItems(random, input.sheet);
        input.settings = PreviewSettings{layout, emptyRules};
        input.tempFileName = QStringLiteral("/tmp/csstemp1.htm");
        input.baseFolder = baseFolder;
        for (int step = 0; step < 40; ++step) {
            const quint32 pick = random.bounded(20);
            // The first rule (written after a brace when the sheet needs one), the last,
            // none at all and the same one twice come up too.
            input.currentRule = pick == 0 ? 0
                : pick == 1               ? int(input.sheet.rules.size()) - 1
                : pick == 2               ? -1
                : pick == 3               ? input.currentRule
                                          : int(random.bounded(input.sheet.rules.size()));
            // Pick 4 has already gone through the random choice above, so the index is valid here.
            // The added entry changes the sheet between two builds: a cache that looked at the
            // current rule alone would give back old text, and a rule that was empty now has to
            // appear.
            if (pick == 4 && input.currentRule >= 0)
                input.sheet.rules[input.currentRule].entries.append(PropertyEntry(QStringLiteral("padding=0")));
            // Both get the same input. The cache may start from the page it kept from the step
            // before, while buildPreview has only the input to work from.
            const PreviewBuild moved = cache.build(input);
            const PreviewBuild fresh = buildPreview(input);
            const QString where = QStringLiteral("round %1, step %2, rule %3").arg(round).arg(step).arg(input.currentRule);
            QVERIFY2(moved.lines == fresh.lines, qPrintable(where));
            QVERIFY2(moved.bytes == fresh.bytes, qPrintable(where));
            QVERIFY2(moved.pageKey == fresh.pageKey, qPrintable(where));
            QVERIFY2(moved.currentRule == fresh.currentRule, qPrintable(where));
            QVERIFY2(moved.bannerBox == fresh.bannerBox, qPrintable(where));
            QVERIFY2(moved.currentTwin == fresh.currentTwin, qPrintable(where));
            // Counts the twins of rules that sit inside a block, for the check after the last
            // round.
            if (input.currentRule >= 0 && input.sheet.rules.at(input.currentRule).depth > 0 && !fresh.currentTwin.isEmpty())
                ++nestedTwins;
            // A mark is followed by its sample in the same group, where the view looks for it.
            for (const QString &line : fresh.lines) {
                if (line.contains(QLatin1String("NAME=\"current\"")))
                    QVERIFY2(line.startsWith(QLatin1String("<A NAME=\"current\"><FORM></FORM></A><velmara-sample ")),
                             qPrintable(where + QLatin1Char(' ') + line));
            }
            // Moving the mark must not lose or double a group's tags.
            QVERIFY(fresh.bytes.count("<velmara-group>") == fresh.bytes.count("</velmara-group>"));
        }
        // Proves that the 400-item row does spread its samples over several groups. With fewer it
        // would test nothing that the 60-item rows do not.
        if (items > 100)
            QVERIFY(cache.build(input).bytes.count("<velmara-group>") > 2);
    }
    // The nested rows must have met at least one twin below the top level, or they would pass
    // without testing it. The flat rows must have met none.
    QCOMPARE(nestedTwins > 0, nested);
}

// An entry of lines is one rule, not one line of text: in the multi-line layout the breaks lie
// inside the entry. The two rules and the twin therefore still take indexes 5 to 7, though they
// make eleven lines in the file.
void TestPreviewBuilder::stylePreviewFollowsLayout()
{
    StyleDocument doc;
    StyleSheet sheet;
    sheet.rules << rule(QStringLiteral("P"), {QStringLiteral("color=red")}) << rule(QStringLiteral("H1"), {});
    doc.replaceSheet(sheet);
    doc.setCurrentRule(0);
    const PreviewSettings multi{Layout::MultiLine, EmptyRules::Keep};
    const PreviewBuild build = buildPreview(doc, multi, QStringLiteral("/tmp/csstemp1.htm"));
    QCOMPARE(build.lines.at(5), QStringLiteral("P\r\n{\r\n\tcolor: red;\r\n}"));
    QCOMPARE(build.lines.at(6), QStringLiteral(".curstylepreview\r\n{\r\n\tcolor: red;\r\n}"));
    QCOMPARE(build.lines.at(7), QStringLiteral("H1\r\n{\r\n}"));
    // Untitled, not from a page: no base line.
    QCOMPARE(build.lines.at(11), QStringLiteral("</HEAD>"));
}

void TestPreviewBuilder::webPage_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("expected"); // after the base line

    // The block put into each page: a rule on one line, then a blank line after the closing tag.
    const QByteArray style = "<style type=\"text/css\">\r\nP { color: red; }\r\n</style>\r\n\r\n";
    // The old block is cut out where it stood and the new one goes right before the closing head
    // tag. The last line gets a CRLF although the page had none there.
    QTest::addRow("style block replaced before the head's end")
        << QByteArray("<HEAD><TITLE>T</TITLE><STYLE>p {color:blue}</STYLE></HEAD>\r\n<BODY>x</BODY>")
        << "<HEAD><TITLE>T</TITLE>" + style + "</HEAD>\r\n<BODY>x</BODY>\r\n";
    // Tag names match in any case, and attributes make no difference. The line break between the
    // two old blocks is part of the page and stays, which is the CRLF after the opening head tag.
    QTest::addRow("mixed case blocks all removed")
        << QByteArray("<html><head><Style>a{}</sTyLe>\r\n<style media=\"print\">\r\nb{}\r\n</STYLE></Head><body></body></html>\r\n")
        << "<html><head>\r\n" + style + "</Head><body></body></html>\r\n";
    // With no head to go by, the block follows the base line. The page's bare LF breaks come out
    // as CRLF.
    QTest::addRow("no head: second line")
        << QByteArray("<p>plain</p>\n<p>two</p>\n")
        << style + "\r\n<p>plain</p>\r\n<p>two</p>\r\n";
}

void TestPreviewBuilder::webPage()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    const QString pagePath = writeFile(dir, QStringLiteral("index.htm"), page);
    StyleDocument doc;
    StyleSheet sheet;
    sheet.rules << rule(QStringLiteral("P"), {QStringLiteral("color=red")}) << rule(QStringLiteral("EMPTY"), {});
    doc.replaceSheet(sheet);
    doc.setCurrentRule(0);
    doc.setPreviewPageFileName(pagePath);
    // Multi-line layout and empty rules are asked for, yet the expected block has P on one line,
    // no EMPTY rule and no twin of the current rule. Those settings shape the style sheet's own
    // page, not a web page.
    const PreviewBuild build = buildPreview(doc, PreviewSettings{Layout::MultiLine, EmptyRules::Keep},
                                            QStringLiteral("/tmp/csstemp1.htm"));
    QVERIFY(build.ok);
    // The closing slash matters: a browser drops whatever follows the last slash of a base
    // address, so without it the folder's own name would be lost.
    const QByteArray base = "<BASE HREF=\"" + QUrl::fromLocalFile(dir.path() + QLatin1Char('/')).toEncoded() + "\">\r\n";
    QCOMPARE(build.bytes, base + expected);
}

void TestPreviewBuilder::webPageCannotBeEndedBySheet()
{
    QTemporaryDir dir;
    const QString pagePath = writeFile(dir, QStringLiteral("index.htm"), "<head></head><body></body>");
    StyleDocument doc;
    StyleSheet sheet;
    // An HTML parser ends a style element at the first closing style tag, in any letter case and
    // even inside a CSS string. Written as it is, this value would cut the sheet short and turn
    // the rest into a live script element.
    sheet.rules << rule(QStringLiteral("P"), {QStringLiteral("content=\"</Style><script>alert(1)</script>\"")});
    doc.replaceSheet(sheet);
    doc.setPreviewPageFileName(pagePath);
    const PreviewBuild build = buildPreview(doc, PreviewSettings(), QStringLiteral("/tmp/csstemp1.htm"));
    // The backslash hides the tag from the HTML parser, while CSS reads an escaped slash as a
    // plain one, so the value keeps its meaning. The closing script tag can stay, since it does
    // not end a style element.
    QVERIFY(build.bytes.contains("P { content: \"<\\/Style><script>alert(1)</script>\"; }\r\n</style>"));
    QCOMPARE(build.bytes.count("</"), 4); // </script> inside the value, </style>, </head>, </body>
}

void TestPreviewBuilder::eightBitPageKeepsItsBytes()
{
    QTemporaryDir dir;
    // In UTF-8 the byte E9 must be followed by two continuation bytes. Here a less-than sign
    // follows, so the page is not valid UTF-8.
    const QString pagePath = writeFile(dir, QStringLiteral("old.htm"), "<head></head><p>caf\xe9</p>");
    StyleDocument doc;
    doc.setPreviewPageFileName(pagePath);
    const PreviewBuild build = buildPreview(doc, PreviewSettings(), QStringLiteral("/tmp/csstemp1.htm"));
    // The letter goes out as the single byte it came in as; in UTF-8 it would be the two bytes C3
    // A9.
    QVERIFY(build.bytes.endsWith("</head><p>caf\xe9</p>\r\n"));
    QCOMPARE(build.textEncoding, QByteArray("windows-1252"));
}

// A page that cannot be read gives a failed build: the message names the file, and no bytes are
// left that could be taken for a page.
void TestPreviewBuilder::unreadablePageReportsError()
{
    StyleDocument doc;
    doc.setPreviewPageFileName(QStringLiteral("/nonexistent/gone.htm"));
    const PreviewBuild build = buildPreview(doc, PreviewSettings(), QStringLiteral("/tmp/csstemp1.htm"));
    QVERIFY(!build.ok);
    QVERIFY(build.error.contains(QLatin1String("/nonexistent/gone.htm")));
    QVERIFY(build.bytes.isEmpty());
}

void TestPreviewBuilder::workerReportsOnlyTheNewestPage()
{
    QTemporaryDir dir;
    const QString temp = dir.filePath(QStringLiteral("csstemp1.htm"));
    StyleDocument doc;
    StyleSheet sheet;
    sheet.rules << rule(QStringLiteral("P"), {QStringLiteral("color=red")});
    doc.replaceSheet(sheet);
    doc.setCurrentRule(0);

    bool wanted = true;
    // The callback reads doc and wanted by reference when it is called, so it sees their state at
    // that moment. An empty optional says that there is nothing to build. Both variables are
    // declared before the worker and so outlive it.
    PreviewWorker worker([&]() -> std::optional<PreviewInput> {
        if (!wanted)
            return std::nullopt;
        return previewInput(doc, PreviewSettings(), temp);
    });
    QByteArrayList reported;
    // QVERIFY leaves just this lambda, not the test. A failure is still recorded, and since
    // nothing is then added to reported, the size check below fails as well.
    connect(&worker, &PreviewWorker::built, this, [&](const PreviewBuild &build, const QString &file, bool written) {
        QVERIFY(build.ok && written);
        QFile page(file);
        QVERIFY(page.open(QIODevice::ReadOnly));
        reported << page.readAll();
    });
    // Refreshes asked for while a page is on its way fold into one page of the document
    // as it is when that page is done; the first page, out of date by then, is not shown.
    for (const char *color : {"blue", "green", "navy"}) {
        doc.SetPropertyValue(QStringLiteral("color: "), QString::fromLatin1(color));
        worker.refresh();
    }
    // The worker must count as busy from the moment refresh() returns. Otherwise the wait below
    // would end at once, before a page could be reported.
    QVERIFY(worker.busy());
    QTRY_VERIFY(!worker.busy());
    QCOMPARE(reported.size(), 1);
    QVERIFY(reported.constFirst().contains("P { color: navy; }"));

    // No page wanted, none built.
    wanted = false;
    worker.refresh();
    QVERIFY(!worker.busy());

    // Stopped, nothing more is reported.
    wanted = true;
    worker.refresh();
    worker.stop();
    // Keeps the event loop running for a while, so that a late result has the chance to arrive.
    // Checked at once, the size would be 1 even if stop() held nothing back.
    QTest::qWait(50);
    QCOMPARE(reported.size(), 1);
    QVERIFY(!worker.busy());
}

// Creates a QCoreApplication without a GUI, which the worker test needs for its event loop.
QTEST_GUILESS_MAIN(TestPreviewBuilder)
#include "tst_previewbuilder.moc"
