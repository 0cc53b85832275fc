/*
 * Shows style sheets in a PreviewPane on a running Qt WebEngine and checks what the browser ends
 * up with, then prints sheets to PDF and reads them back with external tools. The preview tests go
 * from a StyleDocument through buildPreview to one page file, which initTestCase has to create
 * first. show() waits for a full load, whereas showBuilt() also accepts a change made in place.
 * Page content comes back through asynchronous callbacks, so the helpers run the event loop until
 * the answer arrives. The tests that show pages share m_temp, and each starts with a pane and
 * document of its own.
 */
#include "core/preview/PreviewBuilder.h"
#include "core/preview/PreviewFile.h"
#include "app/preview/PreviewPane.h"
#include "app/preview/PreviewWebPage.h"
#include "app/preview/PrintStyleSheet.h"
#include "core/preview/WorkOffline.h"
#include "core/sheet/StyleDocument.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineScript>
#include <QWebEngineSettings>

#include "SheetText.h"

// Lets editorShortcutsInPreview read the argument a QSignalSpy recorded back with
// value<PreviewShortcut>().
Q_DECLARE_METATYPE(PreviewShortcut)

namespace {

// Answers every request with 404 and counts the requests that reached it.
class CountingServer : public QTcpServer
{
public:
    // Goes up only for data that begins with "GET "; anything else is answered too but leaves both
    // fields alone.
    int requests = 0;
    // Paths in order of arrival with repeats kept, so a comparison with a one-item list also
    // proves that nothing else was asked for.
    QStringList paths;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        // The override takes over the raw descriptor, so it must make the socket itself; nothing
        // is queued for nextPendingConnection(). The server is the parent and deletes its sockets
        // with itself.
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        // The socket is also the context object, so the connection ends with it.
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            const QByteArray request = socket->readAll();
            if (request.startsWith("GET ")) {
                ++requests;
                // The path lies between "GET " and the next space. In "GET /online.png HTTP/1.1"
                // that space is at 15, so mid(4, 11) gives "/online.png".
                paths << QString::fromLatin1(request.mid(4, request.indexOf(' ', 4) - 4));
            }
            // A length of zero tells the browser that the answer is complete, so the image fails
            // at once and the page's load can end.
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            // Closes only after the pending bytes are written, so the answer is not cut off.
            socket->disconnectFromHost();
        });
    }
};

// toPlainText answers later through its callback, and qWaitFor keeps the event loop running so
// that it can. After ten seconds without an answer the text is empty, and the caller's contains()
// check then fails.
QString plainText(QWebEnginePage *page)
{
    QString text;
    bool done = false;
    page->toPlainText([&](const QString &t) {
        text = t;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        qWarning("the page's text did not arrive");
    return text;
}

} // namespace

// QtTest runs the private slots in the order declared here, on one object, with initTestCase ahead
// of the tests. The page file therefore still holds the last page of an earlier test when the next
// one begins.
class TestPreviewPane : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void showsStylePreview();
    void samplesStayInTheirBoxes();
    void currentRuleMovesInPlace();
    void replayedAnimationsPauseAgain();
    void staysOnItsPage();
    void styleSheetLinkOpensInEditor();
    void previewMenuReplacesBrowserMenu();
    void editorShortcutsInPreview();
    void offlineRefusesRemoteRequests();
    void printsSheetText();
    void printsAsManyPagesAsNeeded();

private:
    // Builds the page from the document and waits up to 20 seconds for the browser to finish
    // loading it. True only if the last load reported success. It relies on showBuild starting a
    // load even for a page already shown; without a load it would time out and return false.
    bool show(PreviewPane &pane, StyleDocument &doc, bool scripts = false);
    // As the window does it: the page file written first, then handed to the pane. Says
    // whether the browser loaded the page again.
    bool showBuilt(PreviewPane &pane, StyleDocument &doc, bool *loaded = nullptr);
    // Deleted with everything in it when the test object goes.
    QTemporaryDir m_dir;
    // The one page file that buildPreview is given and the pane's URL is compared with.
    QString m_temp;
};

// NewOnly makes the open fail if the file is already there, so the run starts from an empty page
// file. A failure here stops QtTest from running the tests, which could not work without m_temp.
void TestPreviewPane::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_temp = m_dir.filePath(QStringLiteral("csstemp1.htm"));
    QFile f(m_temp);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::NewOnly));
    // As the program's window does before its first pane.
    PreviewPane::chooseGraphics();
}

bool TestPreviewPane::show(PreviewPane &pane, StyleDocument &doc, bool scripts)
{
    // Listening starts before the page is handed over, so that a quick load is not missed.
    QSignalSpy finished(&pane, &QWebEngineView::loadFinished);
    pane.showBuild(buildPreview(doc, PreviewSettings(), m_temp), scripts);
    // The signal's one argument says whether the load succeeded; a load that ended in an error
    // counts as a failure here.
    return finished.wait(20000) && finished.last().at(0).toBool();
}

bool TestPreviewPane::showBuilt(PreviewPane &pane, StyleDocument &doc, bool *loaded)
{
    const PreviewBuild build = buildPreview(doc, PreviewSettings(), m_temp);
    // A failed write returns before the flag is set, so the caller's variable then keeps its
    // earlier value.
    if (!PreviewFile::savePage(m_temp, build.bytes))
        return false;
    // Both spies must exist before showBuiltPage, which may emit pageShown during the call itself.
    // Made later, they would miss that signal and the wait would run its full 20 seconds.
    QSignalSpy started(&pane, &QWebEngineView::loadStarted);
    QSignalSpy shown(&pane, &PreviewPane::pageShown);
    pane.showBuiltPage(build, m_temp);
    // Nothing to change answers at once.
    const bool ok = !shown.isEmpty() || shown.wait(20000);
    // Read after pageShown: a load that started by then means a new page, none means the page was
    // changed in place.
    if (loaded)
        *loaded = !started.isEmpty();
    return ok;
}

// Checks how rules are labelled: one that is a class alone reads "Class: .note", others read
// "Selector: P.intro". Rule 1 is current, so the banner says "Current Class: .note".
void TestPreviewPane::showsStylePreview()
{
    PreviewPane pane;
    pane.setTempFileName(m_temp);
    pane.resize(600, 400);
    pane.show();
    StyleDocument doc;
    StyleSheet sheet;
    // The third selector contains text shaped like an event handler; it must come out on the page
    // letter for letter.
    sheet.rules << rule(QStringLiteral("P.intro"), {QStringLiteral("color=red")})
                << rule(QStringLiteral(".note"), {QStringLiteral("font-weight=bold")})
                << rule(QStringLiteral("B onmouseover=alert(1) I"), {});
    doc.replaceSheet(sheet);
    doc.setCurrentRule(1);
    QVERIFY(show(pane, doc));
    QCOMPARE(pane.url(), QUrl::fromLocalFile(m_temp));
    // show() leaves scripts off by default, and that choice has to reach the settings of the page
    // itself.
    QVERIFY(!pane.page()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
    const QString text = plainText(pane.page());
    QVERIFY2(text.contains(QLatin1String("Current Class: .note")), qPrintable(text));
    QVERIFY(text.contains(QLatin1String("Selector: P.intro")));
    QVERIFY(text.contains(QLatin1String("Class: .note")));
    QVERIFY(text.contains(QLatin1String("Selector: B onmouseover=alert(1) I")));
    QCOMPARE(pane.title(), QStringLiteral("Velmara: Style Preview"));

    // An edit rebuilds the file and the browser follows it.
    doc.renameRule(0, QStringLiteral("H1"));
    // Nothing connects the document to the pane in this test, so the new name appears only because
    // show() builds the page again.
    QVERIFY(show(pane, doc));
    QVERIFY(plainText(pane.page()).contains(QLatin1String("Selector: H1")));
}

// Asks the page, from the test's own script world (the page's scripts stay off), whether
// each sample box is seen: not empty, and the top element at its centre is its own.
QVariantList sampleVisibility(QWebEnginePage *page)
{
    // elementFromPoint sees only what is inside the viewport, so each box is first scrolled to the
    // middle. The probe lies half the width in, but at most 100 pixels: a box 600 wide is probed
    // at 100, one 80 wide at 40. That keeps the point near the start of wide boxes.
    const QString script = QStringLiteral(R"(
        Array.from(document.querySelectorAll('velmara-sample')).map(box => {
            box.scrollIntoView({block: 'center'});
            const r = box.getBoundingClientRect();
            const top = document.elementFromPoint(r.left + Math.min(r.width, 200) / 2, r.top + r.height / 2);
            return r.width > 0 && r.height > 0 && top !== null && box.contains(top);
        }))");
    QVariant result;
    bool done = false;
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        qWarning("the script's answer did not arrive");
    // Without an answer the list is empty, and the caller's size check fails.
    return result.toList();
}

// Loads rules that would cover, move or hide the page if they applied outside their own samples,
// then asks the browser what is really on top at each box.
void TestPreviewPane::samplesStayInTheirBoxes()
{
    PreviewPane pane;
    pane.setTempFileName(m_temp);
    pane.resize(600, 400);
    pane.show();
    StyleDocument doc;
    StyleSheet sheet;
    // Rules that take over the whole page unless each sample is kept in its own box.
    sheet.rules << rule(QStringLiteral(".modal-backdrop"),
                        {QStringLiteral("position=fixed"), QStringLiteral("top=0"), QStringLiteral("left=0"),
                         QStringLiteral("width=100vw"), QStringLiteral("height=100vh"),
                         QStringLiteral("background-color=#000"), QStringLiteral("z-index=1050")})
                << rule(QStringLiteral(".sticky-top"),
                        {QStringLiteral("position=sticky"), QStringLiteral("top=0"), QStringLiteral("z-index=1020"),
                         QStringLiteral("background-color=#fff")})
                << rule(QStringLiteral(".cover"),
                        {QStringLiteral("position=absolute"), QStringLiteral("inset=0"),
                         QStringLiteral("z-index=2147483647"), QStringLiteral("background=blue")})
                << rule(QStringLiteral("[type=checkbox]:checked"), {QStringLiteral("width=2em")})
                << rule(QStringLiteral("ul > li + li"), {QStringLiteral("color=green")})
                << rule(QStringLiteral(".btn:hover"), {QStringLiteral("color=red")})
                << rule(QStringLiteral("p::before"), {QStringLiteral("content=\"x\"")})
                << rule(QStringLiteral("H1"), {QStringLiteral("font-size=3em")})
                << rule(QStringLiteral(".d-none"), {QStringLiteral("display=none")})
                << rule(QStringLiteral(".invisible"), {QStringLiteral("visibility=hidden")})
                // A state class of the page's root: the page must still scroll.
                << rule(QStringLiteral("html.is-reveal-open"),
                        {QStringLiteral("position=fixed"), QStringLiteral("width=100%"),
                         QStringLiteral("overflow-y=hidden")});
    // Makes the page long: 11 rules above and 20 fillers give 31, so 32 boxes are expected with
    // the banner.
    for (int i = 0; i < 20; ++i)
        sheet.rules << rule(QStringLiteral(".filler%1").arg(i), {QStringLiteral("margin=0")});
    doc.replaceSheet(sheet);
    doc.setCurrentRule(0);
    QVERIFY(show(pane, doc));
    // The boxes of .d-none and .invisible have to pass as well: hiding the sample must not make
    // its box collapse or vanish.
    const QVariantList seen = sampleVisibility(pane.page());
    // The banner and one box per rule.
    QCOMPARE(seen.size(), sheet.rules.size() + 1);
    for (qsizetype i = 0; i < seen.size(); ++i)
        QVERIFY2(seen.at(i).toBool(), qPrintable(QStringLiteral("box %1 is covered or empty").arg(i)));

    // Samples that show nothing say so.
    const auto notes = [&] {
        // Collects the text of the notes in document order, joined with a bar, so one comparison
        // covers their number, order and wording.
        QString text;
        bool done = false;
        pane.page()->runJavaScript(
            QStringLiteral("Array.from(document.querySelectorAll('velmara-note')).map(n => n.textContent).join('|')"),
            QWebEngineScript::ApplicationWorld, [&](const QVariant &v) {
                text = v.toString();
                done = true;
            });
        if (!QTest::qWaitFor([&] { return done; }, 10000))
            qWarning("the notes did not arrive");
        return text;
    };
    // Asks again until it matches, since notes may be added after the load has ended. The other
    // rules must give no note.
    QTRY_COMPARE(notes(), QStringLiteral("(Class: .d-none is not visible: display: none)|"
                                         "(Class: .invisible is not visible: visibility: hidden)"));
}

// Waits as plainText does. No answer within ten seconds leaves an invalid QVariant, which reads as
// an empty string or as 0.
QVariant runInOwnWorld(QWebEnginePage *page, const QString &script)
{
    QVariant result;
    bool done = false;
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        qWarning("the script's answer did not arrive");
    return result;
}

// What the user sees of the current rule: the banner's text and colour, the rules whose
// samples carry the mark, whether the first of them is in view, and the notes.
QString currentRuleView(QWebEnginePage *page)
{
    // The view comes back as seven parts joined by " / ", and callers pick them by position: 2 is
    // the list of marked rule numbers, 4 whether the first marked sample is in view, 6 whether the
    // banner is. A sample is marked when an anchor named "current" stands directly before it. With
    // rule 1, "H1, .b", part 2 is "1,1". A new part in the middle would shift the positions used
    // in currentRuleMovesInPlace.
    return runInOwnWorld(page, QStringLiteral(R"(
        (() => {
            const banner = document.querySelector('velmara-sample[data-banner]');
            const marked = Array.from(document.querySelectorAll('a[name="current"] + velmara-sample'));
            const shows = (box) => {
                const r = box.getBoundingClientRect();
                return r.top >= 0 && r.bottom <= window.innerHeight;
            };
            const inView = marked.length ? shows(marked[0]) : false;
            return [banner ? banner.innerText.trim() : '-',
                    banner ? getComputedStyle(banner.querySelector('div')).color : '-',
                    marked.map(b => b.dataset.rule).join(','),
                    document.querySelectorAll('a[name="current"]').length,
                    inView,
                    Array.from(document.querySelectorAll('velmara-note')).map(n => n.textContent).join('|'),
                    banner ? shows(banner) : false]
                .join(' / ');
        })())")).toString();
}

// Changing only the current rule must update the page in place, with the same outcome as loading
// that page afresh. showBuilt() gives the first, show() the second, and currentRuleView() makes
// them comparable as strings.
void TestPreviewPane::currentRuleMovesInPlace()
{
    PreviewPane pane;
    pane.setTempFileName(m_temp);
    pane.resize(600, 300);
    pane.show();
    StyleDocument doc;
    StyleSheet sheet;
    sheet.rules << rule(QStringLiteral(".a"), {QStringLiteral("color=rgb(255, 0, 0)")})
                << rule(QStringLiteral("H1, .b"), {QStringLiteral("color=rgb(0, 0, 255)")})
                << rule(QStringLiteral(".gone"), {QStringLiteral("display=none")});
    // Enough samples that the last ones are out of view until scrolled to.
    for (int i = 0; i < 60; ++i)
        sheet.rules << rule(QStringLiteral(".filler%1").arg(i), {QStringLiteral("margin=0")});
    // Three rules and 60 fillers come before these, so .last is number 63 and the @media block is
    // 64, the numbers used below.
    sheet.rules << rule(QStringLiteral(".last"), {QStringLiteral("color=rgb(0, 128, 0)")})
                << SelectorRule::makeVerbatim(RuleKind::AtBlock, QStringLiteral("@media print"),
                                              QStringLiteral("@media print { .a { color: black } }"));
    doc.replaceSheet(sheet);
    doc.setCurrentRule(0);
    // A pane without a page has nothing to change in place, so the first call has to load.
    bool loaded = false;
    QVERIFY(showBuilt(pane, doc, &loaded));
    QVERIFY(loaded);

    // Each row: the view after moving in place equals the view of the same page loaded afresh.
    // The item kept whole has no sample: the view goes back to the banner, as a new page opens.
    for (const int current : {1, 63, 64, 2, 0}) {
        // Only the choice of rule changes; the rules themselves stay the same, which is what
        // allows a move without a load.
        doc.setCurrentRule(current);
        QVERIFY(showBuilt(pane, doc, &loaded));
        QVERIFY2(!loaded, qPrintable(QStringLiteral("rule %1 loaded the page again").arg(current)));
        // Has to be read before show() loads the page again, or the comparison would be between
        // two fresh pages.
        const QString moved = currentRuleView(pane.page());
        QVERIFY(show(pane, doc));
        // Tried repeatedly, because the fresh page may still be scrolling or adding its notes when
        // its load ends.
        QTRY_COMPARE(currentRuleView(pane.page()), moved);
        const QStringList parts = moved.split(QStringLiteral(" / "));
        QCOMPARE(parts.size(), 7);
        // No sample carries the mark here, so the list of marked rules is empty and the banner
        // must be in view instead.
        if (current == 64) {
            QCOMPARE(parts.at(2), QString());
            QCOMPARE(parts.at(6), QStringLiteral("true"));
        } else {
            // "H1, .b" has two samples, both marked.
            for (const QString &marked : parts.at(2).split(QLatin1Char(',')))
                QCOMPARE(marked.toInt(), current);
            QCOMPARE(parts.at(4), QStringLiteral("true"));
        }
        // Loaded afresh, the pane knows the page again.
        QVERIFY(showBuilt(pane, doc, &loaded));
    }

    // Moves asked for while one is on its way (arrow keys held down): only the newest
    // follows it.
    QSignalSpy shown(&pane, &PreviewPane::pageShown);
    // No events are processed between the three requests, so the move to 1 is still under way when
    // 2 and 63 arrive. Rule 2 is replaced by 63 before its turn comes.
    for (const int current : {1, 2, 63}) {
        doc.setCurrentRule(current);
        const PreviewBuild build = buildPreview(doc, PreviewSettings(), m_temp);
        QVERIFY(PreviewFile::savePage(m_temp, build.bytes));
        pane.showBuiltPage(build, m_temp);
    }
    QTRY_VERIFY(pane.settled());
    // One pageShown answers all three requests; whoever waits for it must not expect one signal
    // per call.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(currentRuleView(pane.page()).split(QStringLiteral(" / ")).at(2), QStringLiteral("63"));
    // The pane still shows rule 63, so the next showBuilt() is a move back to 0 and must not load.
    doc.setCurrentRule(0);

    // The same page again: nothing to load. A changed rule: loaded again.
    QVERIFY(showBuilt(pane, doc, &loaded));
    QVERIFY(!loaded);
    // A new name changes the sheet text and the sample, which a move of the mark cannot do.
    doc.renameRule(0, QStringLiteral(".renamed"));
    QVERIFY(showBuilt(pane, doc, &loaded));
    QVERIFY(loaded);
    QVERIFY(plainText(pane.page()).contains(QLatin1String("Current Class: .renamed")));

    // A pane closed with a move and its notes on their way: the page answers them as it
    // goes, and nothing of the pane may be used by then.
    auto *closing = new PreviewPane;
    closing->setTempFileName(m_temp);
    closing->show();
    QVERIFY(showBuilt(*closing, doc));
    doc.setCurrentRule(1);
    const PreviewBuild build = buildPreview(doc, PreviewSettings(), m_temp);
    QVERIFY(PreviewFile::savePage(m_temp, build.bytes));
    closing->showBuiltPage(build, m_temp);
    // Proves that the move is still pending; otherwise the deletion below would test nothing.
    QVERIFY(!closing->settled());
    // The spy outlives the pane and would record a pageShown emitted while the pane is being
    // destroyed.
    QSignalSpy closedShown(closing, &PreviewPane::pageShown);
    delete closing;
    QCOMPARE(closedShown.size(), 0);
}

// Counts the running animations through the browser's own list, first after a load and then after
// a replay.
void TestPreviewPane::replayedAnimationsPauseAgain()
{
    PreviewPane pane;
    pane.setTempFileName(m_temp);
    pane.show();
    StyleDocument doc;
    StyleSheet sheet;
    sheet.rules << SelectorRule::makeVerbatim(RuleKind::AtBlock, QStringLiteral("@keyframes turn"),
                                               QStringLiteral("@keyframes turn { to { transform: rotate(1turn) } }"))
                << rule(QStringLiteral(".spinner"), {QStringLiteral("animation=turn 1s linear infinite")})
                << rule(QStringLiteral(".other"), {QStringLiteral("animation=turn 1s linear infinite")});
    doc.replaceSheet(sheet);
    // Rule 1 is .spinner, because the @keyframes block takes number 0; the banner shows .spinner
    // too and is animated with it.
    doc.setCurrentRule(1);
    QVERIFY(show(pane, doc));
    // Paused animations stay in getAnimations(), so the state has to be filtered; the bare length
    // would not drop to zero.
    const QString running = QStringLiteral(
        "document.getAnimations().filter(a => a.playState === 'running').length");
    // The banner and both samples run at first, then pause.
    QTRY_COMPARE_WITH_TIMEOUT(runInOwnWorld(pane.page(), running).toInt(), 3, 10000);
    // Waiting for 3 first gives this its meaning, as 0 would also hold before the animations
    // start.
    QTRY_COMPARE_WITH_TIMEOUT(runInOwnWorld(pane.page(), running).toInt(), 0, 10000);
    // A replay runs the current rule's banner and sample, not the others.
    pane.replayAnimations();
    QTRY_COMPARE_WITH_TIMEOUT(runInOwnWorld(pane.page(), running).toInt(), 2, 10000);
    // The replayed animations must pause by themselves again, with no second call.
    QTRY_COMPARE_WITH_TIMEOUT(runInOwnWorld(pane.page(), running).toInt(), 0, 10000);
}

// Navigation away from the preview page is refused, whether to another local file, to a file never
// created here or to a web address. A fragment of the page itself is let through.
void TestPreviewPane::staysOnItsPage()
{
    PreviewPane pane;
    pane.setTempFileName(m_temp);
    pane.show();
    StyleDocument doc;
    doc.replaceSheet(StyleSheet{{rule(QStringLiteral("A:link"), {QStringLiteral("color=red")})}});
    QVERIFY(show(pane, doc));
    QSignalSpy started(&pane, &QWebEngineView::loadStarted);
    const QString other = m_dir.filePath(QStringLiteral("other.htm"));
    QFile f(other);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<p>other</p>");
    f.close();
    for (const QUrl &url : {QUrl::fromLocalFile(other), QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("cssdummy.htm"))),
                            QUrl(QStringLiteral("http://127.0.0.1:9/x.htm"))})
        pane.load(url);
    // A refusal gives nothing to wait for, so a wrongly accepted navigation gets this long to show
    // itself in the URL or the text.
    QTest::qWait(300);
    QCOMPARE(pane.url(), QUrl::fromLocalFile(m_temp));
    QVERIFY(plainText(pane.page()).contains(QLatin1String("Selector: A:link")));

    // The visited-link sample and the Locate link are the page itself.
    QSignalSpy finished(&pane, &QWebEngineView::loadFinished);
    // Same file, only with "#current" added, so the check for leaving the page must not compare
    // whole URLs.
    QUrl locate = QUrl::fromLocalFile(m_temp);
    locate.setFragment(QStringLiteral("current"));
    pane.load(locate);
    QTRY_COMPARE_WITH_TIMEOUT(pane.url(), locate, 10000);
}

// A navigation to a .css file becomes openSheetRequested with the local path, and the page stays.
// The file is not created here, so the pane has to decide by the address alone.
void TestPreviewPane::styleSheetLinkOpensInEditor()
{
    PreviewPane pane;
    pane.setTempFileName(m_temp);
    pane.show();
    StyleDocument doc;
    QVERIFY(show(pane, doc));
    QSignalSpy open(&pane, &PreviewPane::openSheetRequested);
    const QString sheet = m_dir.filePath(QStringLiteral("more.css"));
    pane.load(QUrl::fromLocalFile(sheet));
    QTRY_COMPARE_WITH_TIMEOUT(open.size(), 1, 10000);
    QCOMPARE(open.first().at(0).toString(), sheet);
    QCOMPARE(pane.url(), QUrl::fromLocalFile(m_temp));
}

// The menu set with setPreviewMenu must open on a right click in place of the one the browser
// would make.
void TestPreviewPane::previewMenuReplacesBrowserMenu()
{
    PreviewPane pane;
    pane.setTempFileName(m_temp);
    QMenu menu;
    menu.addAction(QStringLiteral("Style Preview"));
    pane.setPreviewMenu(&menu);
    pane.resize(400, 300);
    pane.show();
    StyleDocument doc;
    QVERIFY(show(pane, doc));
    // Input goes to the browser's inner widget, which the pane names as its focus proxy; a click
    // sent to the pane itself would not take the browser's path.
    QWidget *browser = pane.focusProxy();
    QVERIFY(browser);
    // A right click goes through the browser, which asks its host for the menu.
    QTest::mouseClick(browser, Qt::RightButton, {}, QPoint(20, 20));
    QTRY_VERIFY_WITH_TIMEOUT(menu.isVisible(), 10000);
    QCOMPARE(pane.findChildren<QMenu *>().size(), 0); // no menu of the browser's own
    menu.close();
}

// The window owns actions on Ctrl+S and F12. With the focus in the preview the pane must report
// the command instead, so that one key press does not save twice.
void TestPreviewPane::editorShortcutsInPreview()
{
    QMainWindow window;
    auto *pane = new PreviewPane;
    pane->setTempFileName(m_temp);
    window.setCentralWidget(pane);
    auto *save = new QAction(QStringLiteral("Save"), &window);
    save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    auto *saveAs = new QAction(QStringLiteral("Save As"), &window);
    saveAs->setShortcut(QKeySequence(QStringLiteral("F12")));
    // Adding the actions to the window is what makes their shortcuts live; a parent alone does
    // not.
    window.addAction(save);
    window.addAction(saveAs);
    QSignalSpy saveSpy(save, &QAction::triggered);
    QSignalSpy saveAsSpy(saveAs, &QAction::triggered);
    window.show();
    // Focus needs an active window, and the hasFocus() check below depends on it.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    StyleDocument doc;
    QVERIFY(show(*pane, doc));
    QWidget *browser = pane->focusProxy();
    QVERIFY(browser);
    browser->setFocus();
    QTRY_VERIFY(browser->hasFocus());

    QSignalSpy commands(pane, &PreviewPane::shortcutPressed);
    QTest::keyClick(browser, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(commands.size(), 1);
    // takeFirst() empties the spy again, so the later size checks count from zero.
    QCOMPARE(commands.takeFirst().at(0).value<PreviewShortcut>(), PreviewShortcut::Save);
    QCOMPARE(saveSpy.size(), 0); // once, through the preview, not twice

    // Inside the preview Ctrl+F12 means Save As, while F12 alone, the window's own shortcut,
    // triggers neither the pane's command nor the window's action.
    QTest::keyClick(browser, Qt::Key_F12, Qt::ControlModifier);
    QCOMPARE(commands.takeFirst().at(0).value<PreviewShortcut>(), PreviewShortcut::SaveAs);
    QTest::keyClick(browser, Qt::Key_F12);
    QCOMPARE(commands.size(), 0);
    QCOMPARE(saveAsSpy.size(), 0);

    // F5 is the browser's: it reloads the page.
    QSignalSpy started(pane, &QWebEngineView::loadStarted);
    QTest::keyClick(browser, Qt::Key_F5);
    QVERIFY(started.wait(10000));
    QCOMPARE(commands.size(), 0);

    // Elsewhere in the window the window's shortcuts work as usual.
    window.setFocus();
    pane->clearFocus();
    // A plain sibling that can take the focus stands for the rest of the window. The count of 1
    // below is the action's first trigger, since the preview's Ctrl+S left it at 0.
    auto *other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    other->show();
    other->setFocus();
    QTest::keyClick(other, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(saveSpy.size(), 1);
}

// The page comes from a local file and its image from a server in this process, so the request
// count shows directly whether anything left the program.
void TestPreviewPane::offlineRefusesRemoteRequests()
{
    CountingServer server;
    // With no port given the system picks a free one, which base then uses.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
    PreviewPane pane;
    pane.setTempFileName(m_temp);
    pane.resize(400, 300);
    pane.show();
    StyleDocument doc;
    // Writes a page whose one image is named after the argument and shows it as the document's web
    // page preview. The names differ between the calls, so the second image cannot come from a
    // cache filled by the first.
    const auto showPage = [&](const QString &image) {
        const QString page = m_dir.filePath(image + QStringLiteral(".htm"));
        QFile f(page);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(QStringLiteral("<html><head></head><body><img src=\"%1%2.png\"></body></html>").arg(base, image).toUtf8());
        f.close();
        doc.setPreviewPageFileName(page);
        return show(pane, doc, true);
    };

    SetWorkOffline(true);
    QVERIFY(IsWorkingOffline());
    QVERIFY(showPage(QStringLiteral("offline")));
    // The load has already ended; the pause catches a request that would come late.
    QTest::qWait(500);
    QCOMPARE(server.requests, 0);

    // The same page online does reach the server, so the silence above was the switch.
    SetWorkOffline(false);
    QVERIFY(showPage(QStringLiteral("online")));
    QTRY_VERIFY_WITH_TIMEOUT(server.requests > 0, 10000);
    // The whole list is compared: offline.png must not be fetched late once the switch is off.
    QCOMPARE(server.paths, QStringList{QStringLiteral("/online.png")});
}

// Prints to a PDF and extracts its text. Both sides go through simplified(), which turns each run
// of spaces and line breaks into one space, so wrapping does not matter but the words and their
// order do.
void TestPreviewPane::printsSheetText()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QString pdf = m_dir.filePath(QStringLiteral("sheet.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const QString text = QStringLiteral("TD { font-family: Verdana; font-size: 11pt; color: #000080; }\r\n"
                                        "P.note { margin: 0; }\r\n");
    PrintStyleSheet(printer, text, QApplication::font().family());
    QProcess process;
    // The dash sends the extracted text to standard output, where it is read below.
    process.start(pdftotext, {pdf, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(20000));
    const QString printed = QString::fromUtf8(process.readAllStandardOutput()).simplified();
    QCOMPARE(printed, QString(text).simplified());
}

// Checks the page count of a long sheet: too few pages would mean lost lines, too many a broken
// layout.
void TestPreviewPane::printsAsManyPagesAsNeeded()
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    const QString pdf = m_dir.filePath(QStringLiteral("long.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral(".rule%1 { color: red; }\r\n").arg(i);
    // One line far wider than a page wraps instead of running off it.
    text += QStringLiteral("P { font-family: %1; }\r\n").arg(QStringLiteral("Verdana, ").repeated(80));
    // The text has 301 lines by now; the last holds 80 times the nine characters of "Verdana, ",
    // so 720 characters in the font list alone.
    PrintStyleSheet(printer, text, QApplication::font().family());
    QProcess process;
    process.start(pdfinfo, {pdf});
    QVERIFY(process.waitForFinished(20000));
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    const qsizetype at = info.indexOf(QLatin1String("Pages:"));
    QVERIFY(at >= 0);
    // Skips the six characters of "Pages:" and reads up to the line's end, so "Pages:   5" gives
    // 5. Text that is no number gives 0, which the range below refuses.
    const int pages = info.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
    // The range is wide because the font and the paper size depend on the machine.
    QVERIFY2(pages >= 3 && pages <= 12, qPrintable(info));
}

// Creates the QApplication that widgets and the browser need before the tests run.
QTEST_MAIN(TestPreviewPane)
#include "tst_previewpane.moc"
