/*
 * Checks the HTML page that buildStylePreviewPage makes from a style sheet, a current rule index,
 * the sheet's text lines, a custom tag prefix and the places it refers to. The page is a list of
 * strings, so the tests look up head lines by fixed index and cut out the body with bodyOf, which
 * drops the sample boxes. Only the whole-page test and the golden page see those boxes. An index
 * of -1 means no current rule; an index from 0 up adds a banner before the samples and a "current"
 * anchor on the samples of that rule. Table tests take one selector or sheet per row from the
 * matching _data function.
 */
#include "NestedSheets.h"

#include "core/preview/StylePreviewPage.h"

#include <QRegularExpression>
#include <QTest>

#include "GoldenFile.h"
#include "SheetText.h"

namespace {

const QString Temp = QStringLiteral("/tmp/work/csstemp1.htm");
const QString TempUrl = QStringLiteral("file:///tmp/work/csstemp1.htm");

// Tests that look only at the samples leave the folder out, as it matters just for the BASE line
// in the head.
PreviewPlaces places(const QString &baseFolder = QString())
{
    return {Temp, baseFolder};
}

// The lines between the body's opening and the five closing breaks, without the boxes
// round each sample (the whole page and the golden page show those).
QStringList bodyOf(const QStringList &page)
{
    // Both searches match a whole list entry, so a sample that merely ends in <BR> is not taken
    // for the closing breaks. In wholePageOfSavedSheet the BODY line is entry 13 and the breaks
    // are entry 18, so mid(14, 4) takes entries 14 to 17. Without the two group lines, the banner
    // and one sample remain.
    const qsizetype from = page.indexOf(QStringLiteral("<BODY BGCOLOR=\"#FFFFFF\" LEFTMARGIN=\"4\" TOPMARGIN=\"4\">"));
    const qsizetype to = page.lastIndexOf(QStringLiteral("<BR><BR><BR><BR><BR>"));
    // Whole group lines must go before the tags are stripped below. Stripped first, they would
    // turn into empty strings, no longer match here and stay in the list as extra entries.
    QStringList body = page.mid(from + 1, to - from - 1);
    // The groups' own lines, before the first sample and after the last.
    body.removeIf([](const QString &line) {
        return line == QLatin1String("<velmara-group>") || line == QLatin1String("</velmara-group>");
    });
    // The sample boxes, which name their rule or the banner, and the groups they stand in.
    static const QRegularExpression box(
        QStringLiteral("<velmara-sample[^>]*>|</velmara-sample>|<velmara-group>|</velmara-group>"));
    // Group tags can also share a line with a sample, so they are removed inside each line too.
    // The "current" anchor stays, since it is not part of the pattern.
    for (QString &line : body)
        line.remove(box);
    return body;
}

// The banner's arrow link. It leads to the #current fragment of the temporary page, which is the
// <A NAME="current"> put before the samples of the current rule.
const QString Locate = QStringLiteral(
    "<A HREF=\"file:///tmp/work/csstemp1.htm#current\" STYLE=\"font-size: 12pt; text-decoration: none\" "
    "TITLE=\"Locate\">&#x279C;</A>");

} // namespace

class TestStylePreviewPage : public QObject
{
    Q_OBJECT
private slots:
    void wholePageOfSavedSheet();
    void multiLineRuleStaysOneListLine();
    void baseLine_data();
    void baseLine();
    void samples_data();
    void samples();
    void onlyFirstAnchorSampleIsShown();
    void customTagWithNamespaceAndBanner();
    void bannerLabels_data();
    void bannerLabels();
    void nestedSamples_data();
    void nestedSamples();
    void noBannerWithoutSelection();
    void currentMarksEveryPartOfItsSelector();
    void emptyPartsWriteNothing();
    void itemsKeptWholeHaveNoSample();
    void hostileSelectorAddsNoMarkup_data();
    void hostileSelectorAddsNoMarkup();
    void sheetCannotEndStyleElement();
    void goldenPage();
};

void TestStylePreviewPage::wholePageOfSavedSheet()
{
    const StyleSheet sheet = sheetOf({QStringLiteral("P")});
    // The second line repeats the rule's declarations under the class that the banner's DIV
    // carries, so the banner is drawn in the style of the current rule. The caller supplies this
    // twin, and the builder writes the lines as they come.
    const QStringList sheetLines{QStringLiteral("P { color: red; }"),
                                 QStringLiteral(".curstylepreview { color: red; }")};
    const QString folder = previewBaseFolder(QStringLiteral("/home/ann/web/site.css"), true, QString());
    const QStringList page = buildStylePreviewPage(sheet, 0, sheetLines, QString(), places(folder));

    const QStringList expected{
        QStringLiteral("<HTML>"),
        QStringLiteral("<HEAD>"),
        QStringLiteral("<TITLE>Velmara: Style Preview</TITLE>"),
        QStringLiteral("<STYLE TYPE=\"TEXT/CSS\">"),
        QStringLiteral("<!--"),
        QStringLiteral("P { color: red; }"),
        QStringLiteral(".curstylepreview { color: red; }"),
        QStringLiteral("-->"),
        QStringLiteral("</STYLE>"),
        QStringLiteral("<STYLE TYPE=\"TEXT/CSS\">velmara-sample { display: block !important; "
                       "position: relative !important; contain: layout paint !important; "
                       "isolation: isolate !important; min-height: 1.2em !important; "
                       "visibility: visible !important; opacity: 1 !important; } "
                       "velmara-note { display: block !important; visibility: visible !important; "
                       "opacity: 1 !important; color: #666 !important; font: italic 12px sans-serif !important; } "
                       "velmara-group { all: revert !important; display: block !important; "
                       "contain: layout !important; }</STYLE>"),
        QStringLiteral("<BASE HREF=\"file:///home/ann/web/\">"),
        QStringLiteral("</HEAD>"),
        QString(),
        QStringLiteral("<BODY BGCOLOR=\"#FFFFFF\" LEFTMARGIN=\"4\" TOPMARGIN=\"4\">"),
        QStringLiteral("<HR SIZE=\"1\"><velmara-sample data-banner><DIV CLASS=\"curstylepreview\">") + Locate
            + QStringLiteral("&nbsp;&nbsp;Current Selector: P</DIV></velmara-sample><HR SIZE=\"1\">"),
        QStringLiteral("<velmara-group>"),
        QStringLiteral("<A NAME=\"current\"><FORM></FORM></A><velmara-sample data-rule=\"0\"><P>Selector: P</P></velmara-sample>"),
        QStringLiteral("</velmara-group>"),
        QStringLiteral("<BR><BR><BR><BR><BR>"),
        QStringLiteral("</BODY>"),
        QStringLiteral("</HTML>"),
    };
    // The sizes are compared first because QCOMPARE leaves the test when it fails, so page.at(i)
    // below cannot run past the end.
    QCOMPARE(page.size(), expected.size());
    // Comparing entry by entry makes a failure show the first pair of lines that differ.
    for (qsizetype i = 0; i < expected.size(); ++i)
        QCOMPARE(page.at(i), expected.at(i));
}

void TestStylePreviewPage::multiLineRuleStaysOneListLine()
{
    // Both strings hold four lines of text joined by CR LF, yet each must remain one list entry.
    // Five entries come before them, so they sit at 5 and 6 and the closing "-->" at 7. Splitting
    // them would shift every later index.
    const QString rule = QStringLiteral("P\r\n{\r\n\tcolor: red;\r\n}");
    const QString twin = QStringLiteral(".curstylepreview\r\n{\r\n\tcolor: red;\r\n}");
    const QStringList page = buildStylePreviewPage(sheetOf({QStringLiteral("P")}), 0, {rule, twin},
                                                   QString(), places());
    QCOMPARE(page.at(5), rule);
    QCOMPARE(page.at(6), twin);
    QCOMPARE(page.at(7), QStringLiteral("-->"));
}

// A saved document's folder wins over sourceFolder, which counts only when hasFile is false. The
// "saved sheet" row passes /srv/site as well and still expects /home/ann/web/.
void TestStylePreviewPage::baseLine_data()
{
    QTest::addColumn<QString>("documentFileName");
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<QString>("sourceFolder");
    QTest::addColumn<QString>("expected"); // empty: no base line

    QTest::addRow("untitled sheet has none") << QStringLiteral("Untitled.css") << false << QString() << QString();
    QTest::addRow("saved sheet: its folder")
        << QStringLiteral("/home/ann/web/site.css") << true << QStringLiteral("/srv/site")
        << QStringLiteral("<BASE HREF=\"file:///home/ann/web/\">");
    QTest::addRow("read from a page: the page's folder")
        << QStringLiteral("Untitled.css") << false << QStringLiteral("/srv/site")
        << QStringLiteral("<BASE HREF=\"file:///srv/site/\">");
    // The folder's own slash must not be doubled: /srv/site and /srv/site/ give the same line.
    QTest::addRow("folder already ending in a slash")
        << QStringLiteral("Untitled.css") << false << QStringLiteral("/srv/site/")
        << QStringLiteral("<BASE HREF=\"file:///srv/site/\">");
    QTest::addRow("root folder") << QStringLiteral("/a.css") << true << QString()
                                 << QStringLiteral("<BASE HREF=\"file:///\">");
    // The quote has to become %22, because a raw one would close the HREF attribute early. The
    // space becomes %20.
    QTest::addRow("space and quote in the folder")
        << QStringLiteral("/home/ann/my \"web\"/a.css") << true << QString()
        << QStringLiteral("<BASE HREF=\"file:///home/ann/my%20%22web%22/\">");
}

void TestStylePreviewPage::baseLine()
{
    QFETCH(QString, documentFileName);
    QFETCH(bool, hasFile);
    QFETCH(QString, sourceFolder);
    QFETCH(QString, expected);
    const QString folder = previewBaseFolder(documentFileName, hasFile, sourceFolder);
    // With no sheet lines the head has fixed places: "-->" is entry 5, the end of the sheet's
    // style element is 6 and the page's own style element is 7. Entry 8 is then either the BASE
    // line or </HEAD>.
    const QStringList page = buildStylePreviewPage(StyleSheet(), -1, {}, QString(), places(folder));
    // After the sheet's style element and the page's own.
    QCOMPARE(page.at(6), QStringLiteral("</STYLE>"));
    // Without a folder the BASE line is left out altogether rather than written empty, so </HEAD>
    // moves up into its place.
    if (expected.isEmpty())
        QCOMPARE(page.at(8), QStringLiteral("</HEAD>"));
    else
        QCOMPARE(page.at(8), expected);
}

// The comparison is exact, letter case included. "UL LI" keeps its tags as typed, while "P.x B" in
// a list with descendants expects <p class="x"><b> in lower case. The word before the text follows
// the first character of the selector: a dot gives Class, a hash gives ID, others give Selector,
// and a custom tag has a label of its own.
void TestStylePreviewPage::samples_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QStringList>("lines");

    // Template for a link sample, which is a pair: one link to the preview page itself and one to
    // another address, labelled Unvisited. %1 is the attribute text and %2 the selector, each used
    // twice. There is no space before %1, so a class has to be passed with a leading one, as in "
    // CLASS=\"nav\"".
    const QString anchor = QStringLiteral(
        "<A HREF=\"file:///tmp/work/csstemp1.htm\"%1>Selector: %2</A>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
        "&nbsp;&nbsp;&nbsp;<A HREF=\"cssdummy.htm\"%1>Selector: %2 (Unvisited)</A><BR>");

    // HTML parsers drop a cell tag that stands outside a table, so the cell is written with its
    // table and row round it. The class goes on the cell, not on the wrappers.
    QTest::addRow("cell with class") << QStringLiteral("TD.total")
        << QStringList{QStringLiteral("<TABLE><TR><TD CLASS=\"total\">Selector: TD.total</TD></TR></TABLE><BR>")};
    QTest::addRow("class") << QStringLiteral(".note")
        << QStringList{QStringLiteral("<DIV CLASS=\"note\">Class: .note</DIV><BR>")};
    QTest::addRow("id") << QStringLiteral("#menu")
        << QStringList{QStringLiteral("<DIV ID=\"menu\">ID: #menu</DIV><BR>")};
    QTest::addRow("paragraph with class, no break") << QStringLiteral("P.intro")
        << QStringList{QStringLiteral("<P CLASS=\"intro\">Selector: P.intro</P>")};
    QTest::addRow("rule") << QStringLiteral("HR") << QStringList{QStringLiteral("Selector: HR:<HR><BR>")};
    // An image has no content to hold the text, so the label goes into ALT.
    QTest::addRow("image") << QStringLiteral("IMG")
        << QStringList{QStringLiteral("<IMG SRC=\"dummy.gif\" WIDTH=\"250\" HEIGHT=\"60\" ALT=\"Selector: IMG\"><BR CLEAR=\"ALL\">")};
    QTest::addRow("link") << QStringLiteral("A:link") << QStringList{anchor.arg(QString(), QStringLiteral("A:link"))};
    QTest::addRow("link class") << QStringLiteral("A.nav")
        << QStringList{anchor.arg(QStringLiteral(" CLASS=\"nav\""), QStringLiteral("A.nav"))};
    // Each part of a comma list gets a sample line of its own, labelled with that part alone.
    QTest::addRow("group") << QStringLiteral("H1, H2")
        << QStringList{QStringLiteral("<H1>Selector: H1</H1><BR>"), QStringLiteral("<H2>Selector: H2</H2><BR>")};
    QTest::addRow("descendant") << QStringLiteral("UL LI")
        << QStringList{QStringLiteral("<UL><LI>Selector: UL LI</LI></UL><BR>")};
    QTest::addRow("class part replaces outer element") << QStringLiteral("DIV .x P")
        << QStringList{QStringLiteral("<DIV CLASS=\"x\"><P>Selector: DIV .x P</P></DIV><BR>")};
    // Built from the link template in three steps: fill it, change both "Selector:" labels to
    // "ID:", then cut the last four characters, which are <BR>. The cut lets </DIV> close before
    // the break.
    QTest::addRow("id part") << QStringLiteral("#nav A")
        << QStringList{QStringLiteral("<DIV ID=\"nav\">") + anchor.arg(QString(), QStringLiteral("#nav A")).replace(QStringLiteral("Selector: #nav A"), QStringLiteral("ID: #nav A")).chopped(4) + QStringLiteral("</DIV><BR>")};
    // The backslash is the CSS escape for the colon, so it is dropped from the tag name. The label
    // shows the tag with escaped angle brackets, to be read as text.
    QTest::addRow("custom tag") << QStringLiteral("my\\:widget")
        << QStringList{QStringLiteral("<my:widget>Custom Tag: &lt;my:widget&gt;</my:widget><br>")};
    QTest::addRow("table row") << QStringLiteral("TR.odd")
        << QStringList{QStringLiteral("<TABLE><TR CLASS=\"odd\"><TD>Selector: TR.odd</TD></TR></TABLE><BR>")};
    QTest::addRow("table") << QStringLiteral("table")
        << QStringList{QStringLiteral("<TABLE><TR><TD>Selector: table</TD></TR></TABLE><BR>")};
    QTest::addRow("caption") << QStringLiteral("CAPTION")
        << QStringList{QStringLiteral("<TABLE><CAPTION>Selector: CAPTION</CAPTION></TABLE><BR>")};
    QTest::addRow("header cell") << QStringLiteral("TH")
        << QStringList{QStringLiteral("<TABLE><TR><TH>Selector: TH</TH></TR></TABLE><BR>")};
    // OPTION is left open on purpose of the format: HTML lets </SELECT> end it, and the expected
    // text has no </OPTION>.
    QTest::addRow("select") << QStringLiteral("SELECT")
        << QStringList{QStringLiteral("<SELECT><OPTION>Selector: SELECT</SELECT><BR>")};
    QTest::addRow("list keeps its case") << QStringLiteral("ol.steps")
        << QStringList{QStringLiteral("<ol CLASS=\"steps\"><LI>Selector: ol.steps</ol><BR>")};
    // The label is split over the list's two kinds of entry: "Selector: " stands in the DT and the
    // selector in the DD. The next two rows keep this shape, and a class on DT.k goes on the DT
    // only.
    QTest::addRow("definition list") << QStringLiteral("DL")
        << QStringList{QStringLiteral("<DL><DT>Selector: <DD>DL</DL><BR>")};
    QTest::addRow("definition term") << QStringLiteral("DT.k")
        << QStringList{QStringLiteral("<DL><DT CLASS=\"k\">Selector: <DD>DT.k</DL><BR>")};
    QTest::addRow("definition") << QStringLiteral("DD")
        << QStringList{QStringLiteral("<DL><DT>Selector: <DD>DD</DL><BR>")};
    QTest::addRow("input") << QStringLiteral("INPUT")
        << QStringList{QStringLiteral("<INPUT VALUE=\"Selector: INPUT\"><BR>")};
    QTest::addRow("any other element") << QStringLiteral("BLOCKQUOTE")
        << QStringList{QStringLiteral("<BLOCKQUOTE>Selector: BLOCKQUOTE</BLOCKQUOTE><BR>")};
    QTest::addRow("universal") << QStringLiteral("*") << QStringList{QStringLiteral("<div>Selector: *</div><BR>")};
    // The page already has its root, so a selector for it gets a plain DIV with a note in its
    // label instead of a second html or body tag.
    QTest::addRow("root") << QStringLiteral(":root")
        << QStringList{QStringLiteral("<DIV>Selector: :root (applies to the page itself)</DIV><BR>")};
    QTest::addRow("body with an attribute") << QStringLiteral("body[data-theme=dark]")
        << QStringList{QStringLiteral("<DIV>Selector: body[data-theme=dark] (applies to the page itself)</DIV><BR>")};
    QTest::addRow("list items with descendants") << QStringLiteral(".map_canvas img, P.x B")
        << QStringList{QStringLiteral("<div class=\"map_canvas\"><img width=\"250\" height=\"60\" alt=\"Class: .map_canvas img\"></div><BR>"),
                       QStringLiteral("<p class=\"x\"><b>Selector: P.x B</b></p><BR>")};
    // An html or body tag would hand its class to the page's own root and fix it in place.
    QTest::addRow("html with a class") << QStringLiteral("html.is-reveal-open")
        << QStringList{QStringLiteral("<DIV>Selector: html.is-reveal-open (applies to the page itself)</DIV><BR>")};
    QTest::addRow("body inside a classed html") << QStringLiteral("html.is-reveal-open body")
        << QStringList{QStringLiteral("<DIV>Selector: html.is-reveal-open body (applies to the page itself)</DIV><BR>")};
    // The html and body parts are met by the page's own tags, so only the p is written, without
    // the note about the page itself.
    QTest::addRow("element inside html and body") << QStringLiteral("html body p")
        << QStringList{QStringLiteral("<p>Selector: html body p</p><BR>")};
    // A checkbox shows no text of its own, so the label follows it. The button rows below carry
    // the label in the value attribute.
    QTest::addRow("checked checkbox") << QStringLiteral("[type=checkbox]:checked")
        << QStringList{QStringLiteral("<input type=\"checkbox\" checked> Selector: [type=checkbox]:checked<BR>")};
    QTest::addRow("input button") << QStringLiteral("[type='button']")
        << QStringList{QStringLiteral("<input type=\"button\" value=\"Selector: [type='button']\"><BR>")};
    // The value stands in double quotes, so double quotes in the label must become &quot;. The
    // single quotes in the row above can stay as they are.
    QTest::addRow("input submit, quotes in its text") << QStringLiteral("[type=\"submit\"]")
        << QStringList{QStringLiteral("<input type=\"submit\" value=\"Selector: [type=&quot;submit&quot;]\"><BR>")};
    QTest::addRow("attribute without value") << QStringLiteral("[data-x]")
        << QStringList{QStringLiteral("<div data-x>Selector: [data-x]</div><BR>")};
    // Markup cannot put an element into a hover state, so the sample is a plain .btn and the label
    // names the state. The pseudo-element in the next row gets no such note.
    QTest::addRow("user state named") << QStringLiteral(".btn:hover")
        << QStringList{QStringLiteral("<div class=\"btn\">Class: .btn:hover (state :hover)</div><BR>")};
    QTest::addRow("pseudo-element") << QStringLiteral("p::before")
        << QStringList{QStringLiteral("<p>Selector: p::before</p><BR>")};
    QTest::addRow("placeholder") << QStringLiteral("::placeholder")
        << QStringList{QStringLiteral("<input placeholder=\"Selector: ::placeholder\">Selector: ::placeholder<BR>")};
    QTest::addRow("cell in its table") << QStringLiteral("td:first-child")
        << QStringList{QStringLiteral("<table><tr><td>Selector: td:first-child</td></tr></table><BR>")};
    // The + needs an element before the one it styles, so an empty li is written first. Only the
    // last li has the label, and its > is escaped. The ~ in the next row works the same way with
    // an empty div.
    QTest::addRow("child and sibling combinators") << QStringLiteral("ul > li + li")
        << QStringList{QStringLiteral("<ul><li></li><li>Selector: ul &gt; li + li</li></ul><BR>")};
    QTest::addRow("general sibling of classes") << QStringLiteral(".a>.b~.c")
        << QStringList{QStringLiteral("<div class=\"a\"><div class=\"b\"></div><div class=\"c\">Class: .a&gt;.b~.c</div></div><BR>")};
    // The comma inside :is() does not split the list: the selector gives two samples, not three.
    QTest::addRow("list with a comma inside a function") << QStringLiteral(":is(h1, h2) span, EM")
        << QStringList{QStringLiteral("<div><span>Selector: :is(h1, h2) span</span></div><BR>"),
                       QStringLiteral("<EM>Selector: EM</EM><BR>")};
    QTest::addRow("class starting with a dot, second dot kept") << QStringLiteral(".a.b")
        << QStringList{QStringLiteral("<DIV CLASS=\"a.b\">Class: .a.b</DIV><BR>")};
}

void TestStylePreviewPage::samples()
{
    QFETCH(QString, selector);
    QFETCH(QStringList, lines);
    // Index -1 keeps the banner and the anchor out, so the body is nothing but samples. The prefix
    // "my" is there for the custom tag row and is the same for each row.
    const QStringList page = buildStylePreviewPage(sheetOf({selector}), -1, {}, QStringLiteral("my"), places());
    QCOMPARE(bodyOf(page), lines);
}

// One link sample stands for the plain A and its link states, as it already shows two links. Of
// five rules, A:link writes the first sample, A:visited, A:hover and A write nothing more, and
// A.nav gets its own because of its class. That leaves two lines.
void TestStylePreviewPage::onlyFirstAnchorSampleIsShown()
{
    const StyleSheet sheet = sheetOf({QStringLiteral("A:link"), QStringLiteral("A:visited"),
                                      QStringLiteral("A:hover"), QStringLiteral("A.nav"), QStringLiteral("A")});
    const QStringList body = bodyOf(buildStylePreviewPage(sheet, -1, {}, QString(), places()));
    QCOMPARE(body.size(), 2);
    QVERIFY(body.at(0).contains(QLatin1String(">Selector: A:link</A>")));
    QVERIFY(body.at(1).contains(QLatin1String(" CLASS=\"nav\">Selector: A.nav</A>")));
}

void TestStylePreviewPage::customTagWithNamespaceAndBanner()
{
    const StyleSheet sheet = sheetOf({QStringLiteral("P"), QStringLiteral("my\\:widget")});
    // The prefix turns up in the HTML tag as XMLNS:my, which declares it for the my:widget tags in
    // the body.
    const QStringList page = buildStylePreviewPage(sheet, 1, {}, QStringLiteral("my"), places());
    QCOMPARE(page.first(), QStringLiteral("<HTML XMLNS:my>"));
    const QStringList body = bodyOf(page);
    // For a custom tag the banner wraps its text in the tag itself, inside a bare DIV, instead of
    // a DIV with the curstylepreview class.
    QCOMPARE(body.at(0), QStringLiteral("<HR SIZE=\"1\"><DIV><my:widget>") + Locate
                             + QStringLiteral("&nbsp;&nbsp;Current Custom Tag: &lt;my:widget&gt;</my:widget></DIV><HR SIZE=\"1\">"));
    // Entry 0 is the banner and entry 1 the sample of P, so the current rule's sample is entry 2.
    QCOMPARE(body.at(2), QStringLiteral("<A NAME=\"current\"><FORM></FORM></A><my:widget>Custom Tag: &lt;my:widget&gt;</my:widget><br>"));
}

void TestStylePreviewPage::bannerLabels_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("label");
    QTest::addRow("class") << QStringLiteral(".note") << QStringLiteral("Current Class: .note");
    QTest::addRow("id") << QStringLiteral("#menu") << QStringLiteral("Current ID: #menu");
    QTest::addRow("contextual") << QStringLiteral("UL LI") << QStringLiteral("Current Selector: UL LI");
}

void TestStylePreviewPage::bannerLabels()
{
    QFETCH(QString, selector);
    QFETCH(QString, label);
    const QStringList body = bodyOf(buildStylePreviewPage(sheetOf({selector}), 0, {}, QString(), places()));
    // The page has a velmara-sample box between the rule line and the DIV, and bodyOf has removed
    // it, so the two meet directly here.
    QCOMPARE(body.at(0), QStringLiteral("<HR SIZE=\"1\"><DIV CLASS=\"curstylepreview\">") + Locate
                             + QStringLiteral("&nbsp;&nbsp;") + label + QStringLiteral("</DIV><HR SIZE=\"1\">"));
}

// "current" counts blocks as well as rules: in mediaInLayer, 1 selects the @media block and 2 the
// rule inside it. The samples column leaves out the "current" anchor, which nestedSamples strips
// before comparing.
void TestStylePreviewPage::nestedSamples_data()
{
    QTest::addColumn<StyleSheet>("sheet");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("banner");
    QTest::addColumn<QStringList>("samples");

    using namespace NestedSheets;
    const QString btn = QStringLiteral("<DIV CLASS=\"btn\">Class: .btn</DIV><BR>");
    QTest::addRow("nested rule: from its resolved selector, named by its place")
        << nestedRule() << 1 << QStringLiteral("Current Class: .btn \u203A &amp;:hover")
        << QStringList{btn, QStringLiteral("<div class=\"btn\">Class: .btn \u203A &amp;:hover (state :hover)</div><BR>")};
    QTest::addRow("block at the top: as a rule at the top") << nestedRule() << 0 << QStringLiteral("Current Class: .btn")
        << QStringList{btn, QStringLiteral("<div class=\"btn\">Class: .btn \u203A &amp;:hover (state :hover)</div><BR>")};
    // The label starts with "@layer", so its word is Selector although the rule itself begins with
    // a dot.
    QTest::addRow("rule in @media in @layer")
        << mediaInLayer() << 2
        << QStringLiteral("Current Selector: @layer utilities \u203A @media (width &gt;= 40rem) \u203A .sm\\:flex")
        << QStringList{QStringLiteral("<DIV CLASS=\"sm\\:flex\">Selector: @layer utilities \u203A @media (width &gt;= 40rem) "
                                      "\u203A .sm\\:flex</DIV><BR>")};
    // Selecting the @media block changes only the banner. The one sample still belongs to the rule
    // inside the block, and no line is added for the block itself.
    QTest::addRow("at-rule block: banner, no sample") << mediaInLayer() << 1
        << QStringLiteral("Current Selector: @layer utilities \u203A @media (width &gt;= 40rem)")
        << QStringList{QStringLiteral("<DIV CLASS=\"sm\\:flex\">Selector: @layer utilities \u203A @media (width &gt;= 40rem) "
                                      "\u203A .sm\\:flex</DIV><BR>")};
    // "from" names a moment of the animation and not an element, so there is nothing to draw. The
    // banner still names it with its path.
    QTest::addRow("keyframes: none") << keyframes() << 1 << QStringLiteral("Current Selector: @keyframes spin \u203A from")
                                     << QStringList();
    QTest::addRow("@font-face in @layer: none") << fontFaceInLayer() << 1
                                                << QStringLiteral("Current Selector: @layer base \u203A @font-face") << QStringList();
    // The selected entry is the run of declarations after the nested rule. It belongs to .card, so
    // the banner says .card, and only the two rules .card and .title give samples.
    QTest::addRow("declarations: none of their own, their block named")
        << declarationsAfterNestedRule() << 2 << QStringLiteral("Current Class: .card")
        << QStringList{QStringLiteral("<DIV CLASS=\"card\">Class: .card</DIV><BR>"),
                       QStringLiteral("<DIV CLASS=\"card\"><DIV CLASS=\"title\">Class: .card \u203A .title</DIV></DIV><BR>")};
    // The first argument of rule is the nesting depth. Under p, "&.a" becomes a p with class a,
    // while "> b" becomes a b inside a p. Each label has the parent's text and its own part only,
    // not the whole list.
    QTest::addRow("each part of a nested list, named as written")
        << StyleSheet({NestedSheets::rule(0, QStringLiteral("p")), NestedSheets::rule(1, QStringLiteral("&.a, > b"))}) << -1
        << QString()
        << QStringList{QStringLiteral("<p>Selector: p</p>"), QStringLiteral("<p CLASS=\"a\">Selector: p \u203A &amp;.a</p>"),
                       QStringLiteral("<p><b>Selector: p \u203A &gt; b</b></p><BR>")};
    // The & stands for the whole list .a, .b, so the nested rule gets one sample labelled with
    // both, not one for each parent.
    QTest::addRow("nested in a list") << StyleSheet({NestedSheets::rule(0, QStringLiteral(".a, .b")),
                                                     NestedSheets::rule(1, QStringLiteral("&:hover"))})
                                      << -1 << QString()
                                      << QStringList{QStringLiteral("<DIV CLASS=\"a\">Class: .a</DIV><BR>"),
                                                     QStringLiteral("<DIV CLASS=\"b\">Class: .b</DIV><BR>"),
                                                     QStringLiteral("<div>Class: .a, .b \u203A &amp;:hover (state :hover)</div><BR>")};
    QTest::addRow("kept whole at depth: none") << keptWholeAtDepth() << -1 << QString()
                                              << QStringList{QStringLiteral("<DIV CLASS=\"a\">Class: .a</DIV><BR>")};
}

// Samples come from what a nested rule stands for and say where it stands; rules that
// style no element (keyframes, descriptor blocks, at-rule blocks) have none.
void TestStylePreviewPage::nestedSamples()
{
    QFETCH(StyleSheet, sheet);
    QFETCH(int, current);
    QFETCH(QString, banner);
    QFETCH(QStringList, samples);
    QStringList body = bodyOf(buildStylePreviewPage(sheet, current, {}, QString(), places()));
    // The banner is taken off the front so that the rest lines up with the samples column. For the
    // keyframes row nothing remains, which equals the empty list expected there. With -1 there is
    // no banner, and the banner column is not read.
    if (current >= 0) {
        QCOMPARE(body.takeFirst(), QStringLiteral("<HR SIZE=\"1\"><DIV CLASS=\"curstylepreview\">") + Locate
                                       + QStringLiteral("&nbsp;&nbsp;") + banner + QStringLiteral("</DIV><HR SIZE=\"1\">"));
        for (QString &line : body)
            line.remove(QStringLiteral("<A NAME=\"current\"><FORM></FORM></A>"));
    }
    QCOMPARE(body, samples);
}

void TestStylePreviewPage::noBannerWithoutSelection()
{
    const QStringList page = buildStylePreviewPage(sheetOf({QStringLiteral("P"), QStringLiteral("H1")}), -1,
                                                   {}, QString(), places());
    // The whole page is searched, head included. This works because no sheet lines are passed: a
    // caller's twin rule would put curstylepreview into the style element.
    for (const QString &line : page) {
        QVERIFY(!line.contains(QLatin1String("curstylepreview")));
        QVERIFY(!line.contains(QLatin1String("NAME=\"current\"")));
    }
    // The extra parentheses keep the commas inside the braces from being read as further arguments
    // of the QCOMPARE macro.
    QCOMPARE(bodyOf(page), (QStringList{QStringLiteral("<P>Selector: P</P>"), QStringLiteral("<H1>Selector: H1</H1><BR>")}));
}

// Both parts of "H1, H2" belong to rule 0, so both get the anchor with the same name. The banner's
// link then leads to the first of them. mid(1) skips the banner.
void TestStylePreviewPage::currentMarksEveryPartOfItsSelector()
{
    const QStringList body = bodyOf(buildStylePreviewPage(sheetOf({QStringLiteral("H1, H2")}), 0, {}, QString(), places()));
    QCOMPARE(body.mid(1), (QStringList{
        QStringLiteral("<A NAME=\"current\"><FORM></FORM></A><H1>Selector: H1</H1><BR>"),
        QStringLiteral("<A NAME=\"current\"><FORM></FORM></A><H2>Selector: H2</H2><BR>")}));
}

void TestStylePreviewPage::emptyPartsWriteNothing()
{
    // Four rules give three lines: "A,,B" gives two, as its empty middle part is passed over, "UL
    // LI" gives one, and the empty selector and the lone comma give none. The label of "UL  LI"
    // keeps both spaces, although they count as one separator.
    const QStringList body = bodyOf(buildStylePreviewPage(
        sheetOf({QStringLiteral("A,,B"), QStringLiteral("UL  LI"), QString(), QStringLiteral(",")}), -1, {},
        QString(), places()));
    QCOMPARE(body, (QStringList{QStringLiteral("<A HREF=\"file:///tmp/work/csstemp1.htm\">Selector: A</A>&nbsp;&nbsp;"
                                               "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<A HREF=\"cssdummy.htm\">Selector: A (Unvisited)</A><BR>"),
                                QStringLiteral("<B>Selector: B</B><BR>"),
                                QStringLiteral("<UL><LI>Selector: UL  LI</LI></UL><BR>")}));
}

void TestStylePreviewPage::itemsKeptWholeHaveNoSample()
{
    StyleSheet sheet = sheetOf({QStringLiteral("P")});
    // The block is put in front of P and kept as raw text. It must still reach the style element
    // through the sheet lines, at entry 5, while the body shows a sample for P only.
    sheet.rules.prepend(SelectorRule::makeVerbatim(RuleKind::AtBlock, QStringLiteral("@media print"),
                                                   QStringLiteral("@media print { P { color: black; } }")));
    const QStringList page = buildStylePreviewPage(sheet, -1, {QStringLiteral("@media print { P { color: black; } }"),
                                                               QStringLiteral("P { }")},
                                                   QString(), places());
    QCOMPARE(page.at(5), QStringLiteral("@media print { P { color: black; } }"));
    QCOMPARE(bodyOf(page), QStringList{QStringLiteral("<P>Selector: P</P>")});
}

// Selector text may reach the page only as escaped text, as a tag name cut to its legal characters
// or as an attribute value. In each row the label still shows the full selector.
void TestStylePreviewPage::hostileSelectorAddsNoMarkup_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("sample"); // the sample line, exactly
    // The same escaping is needed twice, in the CLASS value and in the label. Left raw, the quote
    // would end the attribute and the rest would be read as tags.
    QTest::addRow("markup in a class name") << QStringLiteral(".x\"><script>alert(1)</script>")
        << QStringLiteral("<DIV CLASS=\"x&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\">Class: "
                          ".x&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;</DIV><BR>");
    // The tag name stops at the first character that cannot belong to it, so
    // "img/onerror=alert(1)" gives the bare tag img. The tab in the next row ends the name P in
    // the same way.
    QTest::addRow("attribute after an element name") << QStringLiteral("img/onerror=alert(1)")
        << QStringLiteral("<img>Selector: img/onerror=alert(1)</img><BR>");
    QTest::addRow("tab before an attribute") << QStringLiteral("P\tonclick=alert(1)")
        << QStringLiteral("<P>Selector: P\tonclick=alert(1)</P><BR>");
    // Spaces separate the parts of a contextual selector, so the middle part becomes an element
    // called onmouseover, cut at the equals sign, and not an attribute of B.
    QTest::addRow("attribute in a contextual selector") << QStringLiteral("B onmouseover=alert(1) I")
        << QStringLiteral("<B><onmouseover><I>Selector: B onmouseover=alert(1) I</I></onmouseover></B><BR>");
    // The space splits this into two parts. The first is cut to x and becomes a tag; the second is
    // script, whose tags are written as escaped text, so no script element appears.
    QTest::addRow("script element") << QStringLiteral("x=1;alert(1)// script")
        << QStringLiteral("<x>&lt;script&gt;Selector: x=1;alert(1)// script&lt;/script&gt;</x><BR>");
    // Written as a tag, this name would open an HTML comment and swallow the samples after it, so
    // both tags are escaped.
    QTest::addRow("comment opener") << QStringLiteral("!--")
        << QStringLiteral("&lt;!--&gt;Selector: !--&lt;/!--&gt;<BR>");
    // The tag name ends before the "<", giving x:y, while the label keeps the whole name in
    // escaped form.
    QTest::addRow("custom tag with markup") << QStringLiteral("x\\:y<b>")
        << QStringLiteral("<x:y>Custom Tag: &lt;x:y&lt;b&gt;&gt;</x:y><br>");
    QTest::addRow("attribute selector keeps its element") << QStringLiteral("A[href=\"x\"]:hover")
        << QStringLiteral("<a href=\"x\">Selector: A[href=&quot;x&quot;]:hover (state :hover)</a><BR>");
    QTest::addRow("markup in an attribute value") << QStringLiteral("[title='\"><script>x</script>']")
        << QStringLiteral("<div title=\"&quot;&gt;&lt;script&gt;x&lt;/script&gt;\">"
                          "Selector: [title='&quot;&gt;&lt;script&gt;x&lt;/script&gt;']</div><BR>");
    // Attribute selectors normally put their attribute on the sample, as the title row does. An
    // event handler name such as onclick is the exception: it shows in the label but not on the
    // div.
    QTest::addRow("event handler attribute left out") << QStringLiteral("[onclick=go]")
        << QStringLiteral("<div>Selector: [onclick=go]</div><BR>");
    QTest::addRow("script element as text") << QStringLiteral("script:hover")
        << QStringLiteral("&lt;script&gt;Selector: script:hover (state :hover)&lt;/script&gt;<BR>");
}

void TestStylePreviewPage::hostileSelectorAddsNoMarkup()
{
    QFETCH(QString, selector);
    QFETCH(QString, sample);
    // Rule 0 is made current so that the selector also passes through the banner, which repeats
    // it.
    const QStringList page = buildStylePreviewPage(sheetOf({selector}), 0, {}, QString(), places());
    const QStringList body = bodyOf(page);
    // One banner and one sample: no row has a comma that would give a second sample. Entry 1 also
    // has the mark of the current rule, which the rows leave out.
    QCOMPARE(body.size(), 2);
    QVERIFY2(!body.at(0).contains(QLatin1String("<script"), Qt::CaseInsensitive), qPrintable(body.at(0)));
    QCOMPARE(body.at(1), MarkCurrentSample(sample));
}

// An HTML parser ends a style element at the first </style, in upper or lower case and even inside
// a CSS string. The slash is therefore written as \/, which CSS reads as a plain slash, so the
// value stays the same. Other tags in the text, such as </script>, are left as they are.
void TestStylePreviewPage::sheetCannotEndStyleElement()
{
    const QStringList page = buildStylePreviewPage(
        sheetOf({QStringLiteral("P")}), -1,
        {QStringLiteral("P { content: \"</style><script>alert(1)</script>\"; }"),
         QStringLiteral("Q { background: url(</STYLE >); }")},
        QStringLiteral("a b=1 c"), places());
    // Only the first word of the prefix is used: "a b=1 c" gives XMLNS:a, and "b=1" does not
    // become an attribute of the HTML tag.
    QCOMPARE(page.at(0), QStringLiteral("<HTML XMLNS:a>"));
    QCOMPARE(page.at(5), QStringLiteral("P { content: \"<\\/style><script>alert(1)</script>\"; }"));
    QCOMPARE(page.at(6), QStringLiteral("Q { background: url(<\\/STYLE >); }"));
}

// The page of a sheet with a sample of every kind, against tests/data/preview.
void TestStylePreviewPage::goldenPage()
{
    const StyleSheet sheet = sheetOf({
        QStringLiteral("BODY"), QStringLiteral("P"), QStringLiteral("P.intro"), QStringLiteral(".note"),
        QStringLiteral("#menu"), QStringLiteral("#menu.x"), QStringLiteral("TD.total"), QStringLiteral("TR"),
        QStringLiteral("TABLE.grid"), QStringLiteral("A"), QStringLiteral("A:visited"), QStringLiteral("A.nav"),
        QStringLiteral("CAPTION"), QStringLiteral("TH"), QStringLiteral("SELECT.s"), QStringLiteral("OL"),
        QStringLiteral("UL.u"), QStringLiteral("DL"), QStringLiteral("DT"), QStringLiteral("DD.d"),
        QStringLiteral("INPUT.i"), QStringLiteral("IMG"), QStringLiteral("HR.h"), QStringLiteral("H1, H2"),
        QStringLiteral("UL LI"), QStringLiteral("DIV .x P"), QStringLiteral("#nav A"), QStringLiteral("my\\:widget"),
        QStringLiteral("*"), QStringLiteral("A[href]")});
    QStringList sheetLines;
    for (const SelectorRule &r : sheet.rules)
        sheetLines << r.selector + QStringLiteral(" { color: red; }");
    // Rule 3, counted from 0, is .note and is the current one below. Its line is at index 3, so
    // inserting at 4 puts the twin for the banner right after it. Index 4 here and index 3 in the
    // call have to change together.
    sheetLines.insert(4, QStringLiteral(".curstylepreview { color: red; }"));
    const QStringList page = buildStylePreviewPage(sheet, 3, sheetLines, QStringLiteral("my"),
                                                   places(QStringLiteral("/home/ann/web")));
    QByteArray bytes;
    // The list entries carry no line ends, so CR LF is added after each one, the last included.
    // The page is compared as UTF-8 bytes.
    for (const QString &line : page)
        bytes += line.toUtf8() + "\r\n";

    // VELMARA_TEST_DATA has to be defined as a string literal, because it is joined to the path
    // after it at compile time.
    compareWithGolden(bytes, QStringLiteral(VELMARA_TEST_DATA "/preview/style-preview.htm"));
}

// The APPLESS form creates no application object. The tests work on strings and lists and never
// load the page in a view.
QTEST_APPLESS_MAIN(TestStylePreviewPage)
#include "tst_stylepreviewpage.moc"
