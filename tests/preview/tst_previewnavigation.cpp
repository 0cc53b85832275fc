/*
 * Checks the decisions taken for a preview shown in a browser view: where it may navigate, which
 * keys are commands, which keys move the focus, and which addresses count as local. Each is a
 * plain function from an address or key to an answer, so the tests are tables of rows with one
 * comparison each and need no view. For keys, None means that the function claims nothing and the
 * browser may have the key.
 */
#include "core/preview/PreviewNavigation.h"
#include "core/preview/PreviewShortcuts.h"
#include "core/preview/WorkOffline.h"

#include <QTest>

using Action = NavigationVerdict::Action;
// Test columns carry their values as Qt metatypes, so the enums used in them are declared here, at
// global scope as the macro requires.
Q_DECLARE_METATYPE(NavigationVerdict::Action)
Q_DECLARE_METATYPE(PreviewShortcut)
Q_DECLARE_METATYPE(PreviewFocusKey)

namespace {
// The page on show. Navigation targets are judged against this file name.
const QString Temp = QStringLiteral("/tmp/work/csstemp1.htm");
}

class TestPreviewNavigation : public QObject
{
    Q_OBJECT
private slots:
    void decision_data();
    void decision();
    void shortcuts_data();
    void shortcuts();
    void focusKeys_data();
    void focusKeys();
    void localAddresses_data();
    void localAddresses();
};

void TestPreviewNavigation::decision_data()
{
    QTest::addColumn<QUrl>("target");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("sheet");

    // The page itself may load, with or without a fragment; the fragment is how the locate link
    // jumps to the current sample.
    QTest::addRow("the page itself") << QUrl(QStringLiteral("file:///tmp/work/csstemp1.htm")) << Action::Allow << QString();
    QTest::addRow("locate link") << QUrl(QStringLiteral("file:///tmp/work/csstemp1.htm#current")) << Action::Allow << QString();
    QTest::addRow("unvisited sample") << QUrl(QStringLiteral("file:///home/ann/web/cssdummy.htm")) << Action::Cancel << QString();
    // Being in the same folder as the page is not enough: the whole path has to match.
    QTest::addRow("unvisited sample next to the page") << QUrl(QStringLiteral("file:///tmp/work/cssdummy.htm")) << Action::Cancel << QString();
    QTest::addRow("another page") << QUrl(QStringLiteral("file:///home/ann/web/other.htm")) << Action::Cancel << QString();
    QTest::addRow("same name elsewhere") << QUrl(QStringLiteral("file:///home/ann/csstemp1.htm")) << Action::Cancel << QString();
    // The path equals that of the page, but the scheme and host do not, so comparing paths alone
    // would wrongly let it through.
    QTest::addRow("same name on the web") << QUrl(QStringLiteral("http://example.org/tmp/work/csstemp1.htm")) << Action::Cancel << QString();
    QTest::addRow("web page") << QUrl(QStringLiteral("https://example.org/")) << Action::Cancel << QString();
    QTest::addRow("style sheet") << QUrl(QStringLiteral("file:///home/ann/web/more.css"))
                                 << Action::CancelAndOpenSheet << QStringLiteral("/home/ann/web/more.css");
    // The suffix matches in any case, and the file name comes back decoded, with %20 as a space,
    // ready for opening.
    QTest::addRow("style sheet, upper case, space") << QUrl(QStringLiteral("file:///home/ann/my%20web/MORE.CSS"))
                                                    << Action::CancelAndOpenSheet << QStringLiteral("/home/ann/my web/MORE.CSS");
    // The fragment belongs to the address, not to the file, and must not end up in the file name.
    QTest::addRow("style sheet with a fragment") << QUrl(QStringLiteral("file:///home/ann/more.css#top"))
                                                 << Action::CancelAndOpenSheet << QStringLiteral("/home/ann/more.css");
    // A sheet is opened from a local file alone; on the web the suffix does not help, and the file
    // name stays empty.
    QTest::addRow("remote style sheet") << QUrl(QStringLiteral("http://example.org/more.css")) << Action::Cancel << QString();
    QTest::addRow("script address") << QUrl(QStringLiteral("javascript:alert(1)")) << Action::Cancel << QString();
}

void TestPreviewNavigation::decision()
{
    QFETCH(QUrl, target);
    QFETCH(Action, action);
    QFETCH(QString, sheet);
    // The sheet name is compared in each row, so a verdict that opens nothing must leave it empty.
    const NavigationVerdict verdict = Web1BeforeNavigate2(target, Temp);
    QCOMPARE(verdict.action, action);
    QCOMPARE(verdict.sheetFileName, sheet);
}

void TestPreviewNavigation::shortcuts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<PreviewShortcut>("command");
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::addRow("F2 renames") << int(Qt::Key_F2) << none << PreviewShortcut::RenameSelector;
    QTest::addRow("Alt+Enter options") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier) << PreviewShortcut::Options;
    // Qt reports the keypad's key as Key_Enter with KeypadModifier added, and the main one as
    // Key_Return. An exact comparison with Alt alone would miss the keypad.
    QTest::addRow("Alt+keypad Enter options") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::AltModifier | Qt::KeypadModifier) << PreviewShortcut::Options;
    QTest::addRow("Enter alone") << int(Qt::Key_Return) << none << PreviewShortcut::None;
    QTest::addRow("Ctrl+N") << int(Qt::Key_N) << ctrl << PreviewShortcut::New;
    QTest::addRow("Ctrl+O") << int(Qt::Key_O) << ctrl << PreviewShortcut::Open;
    QTest::addRow("Ctrl+S") << int(Qt::Key_S) << ctrl << PreviewShortcut::Save;
    // An added Shift makes no difference here: Ctrl+Shift+S saves just as Ctrl+S does, and is not
    // SaveAs.
    QTest::addRow("Ctrl+Shift+S") << int(Qt::Key_S) << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << PreviewShortcut::Save;
    QTest::addRow("Ctrl+Q") << int(Qt::Key_Q) << ctrl << PreviewShortcut::Exit;
    QTest::addRow("Ctrl+P") << int(Qt::Key_P) << ctrl << PreviewShortcut::Print;
    QTest::addRow("Ctrl+F12") << int(Qt::Key_F12) << ctrl << PreviewShortcut::SaveAs;
    QTest::addRow("Ctrl+F1") << int(Qt::Key_F1) << ctrl << PreviewShortcut::HelpTopics;
    // Without Ctrl the function keys F12 and F1 are not commands, unlike F2, which is one on its
    // own.
    QTest::addRow("F12 alone to the browser") << int(Qt::Key_F12) << none << PreviewShortcut::None;
    QTest::addRow("F1 alone to the browser") << int(Qt::Key_F1) << none << PreviewShortcut::None;
    QTest::addRow("Ctrl+C to the browser") << int(Qt::Key_C) << ctrl << PreviewShortcut::None;
    QTest::addRow("F5 to the browser") << int(Qt::Key_F5) << none << PreviewShortcut::None;
    QTest::addRow("S alone") << int(Qt::Key_S) << none << PreviewShortcut::None;
}

void TestPreviewNavigation::shortcuts()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(PreviewShortcut, command);
    QCOMPARE(Web1TranslateAccelerator(key, modifiers), command);
}

void TestPreviewNavigation::focusKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<PreviewFocusKey>("move");
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::addRow("Tab to the next control") << int(Qt::Key_Tab) << none << PreviewFocusKey::Next;
    // Ctrl is ignored for Tab in both directions, as the Ctrl+Shift+Tab row shows for the way
    // back.
    QTest::addRow("Ctrl+Tab too") << int(Qt::Key_Tab) << ctrl << PreviewFocusKey::Next;
    QTest::addRow("Shift+Tab back") << int(Qt::Key_Tab) << shift << PreviewFocusKey::Previous;
    // Qt usually delivers Shift+Tab as Key_Backtab with Shift still set, so both forms must lead
    // to Previous.
    QTest::addRow("Backtab back") << int(Qt::Key_Backtab) << shift << PreviewFocusKey::Previous;
    QTest::addRow("Ctrl+Shift+Tab back") << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)
                                         << PreviewFocusKey::Previous;
    QTest::addRow("Esc to where the focus came from") << int(Qt::Key_Escape) << none << PreviewFocusKey::Back;
    QTest::addRow("F6 to the window") << int(Qt::Key_F6) << none << PreviewFocusKey::Pane;
    // F6 takes Shift but not Ctrl, and Esc counts only without modifiers, so the rule for extra
    // modifiers differs from key to key.
    QTest::addRow("Shift+F6 to the window") << int(Qt::Key_F6) << shift << PreviewFocusKey::Pane;
    QTest::addRow("Alt+Tab is the desktop's") << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::AltModifier) << PreviewFocusKey::None;
    QTest::addRow("Shift+Esc to the browser") << int(Qt::Key_Escape) << shift << PreviewFocusKey::None;
    QTest::addRow("Ctrl+F6 to the browser") << int(Qt::Key_F6) << ctrl << PreviewFocusKey::None;
    QTest::addRow("F5 to the browser") << int(Qt::Key_F5) << none << PreviewFocusKey::None;
}

void TestPreviewNavigation::focusKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(PreviewFocusKey, move);
    QCOMPARE(previewFocusKey(key, modifiers), move);
}

void TestPreviewNavigation::localAddresses_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("local");
    QTest::addRow("file") << QUrl(QStringLiteral("file:///tmp/a.png")) << true;
    // A file address may name a host. An empty host and localhost both mean this machine, while
    // any other name, as in the next row, is reached over the network.
    QTest::addRow("file on localhost") << QUrl(QStringLiteral("file://localhost/tmp/a.png")) << true;
    QTest::addRow("file on a share") << QUrl(QStringLiteral("file://server/share/a.png")) << false;
    // A data address carries its content within itself and about:blank has none, so neither loads
    // anything from elsewhere.
    QTest::addRow("inline data") << QUrl(QStringLiteral("data:image/png;base64,AAAA")) << true;
    QTest::addRow("blank") << QUrl(QStringLiteral("about:blank")) << true;
    // The scheme decides, not the host: an http address is not local even when it points back to
    // this machine.
    QTest::addRow("http") << QUrl(QStringLiteral("http://127.0.0.1/a.png")) << false;
    QTest::addRow("https") << QUrl(QStringLiteral("https://example.org/a.png")) << false;
    QTest::addRow("ftp") << QUrl(QStringLiteral("ftp://example.org/a.png")) << false;
    QTest::addRow("web socket") << QUrl(QStringLiteral("ws://example.org/")) << false;
}

void TestPreviewNavigation::localAddresses()
{
    QFETCH(QUrl, url);
    QFETCH(bool, local);
    QCOMPARE(isLocalAddress(url), local);
}

// The functions under test work on values alone, so neither an application object nor an event
// loop is created.
QTEST_APPLESS_MAIN(TestPreviewNavigation)
#include "tst_previewnavigation.moc"
