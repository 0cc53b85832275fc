#include "app/preview/PreviewPane.h"

#include "app/preview/OfflineRequestFilter.h"
#include "app/preview/PreviewWebPage.h"
#include "core/preview/PreviewBuilder.h"
#include "core/preview/PreviewFile.h"

#include <QApplication>
#include <QChildEvent>
#include <QContextMenuEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QMenu>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>

#include <utility>

void PreviewPane::chooseGraphics()
{
    const QOpenGLContext *shared = QOpenGLContext::globalShareContext();
    if (!shared || !shared->isValid())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

PreviewPane::PreviewPane(QWidget *parent) : QWebEngineView(parent)
{
    makePage();
    setMinimumHeight(0);
    // A place of its own in the window's tab order; the browser's inner widget takes the focus.
    setFocusPolicy(Qt::StrongFocus);

    // Spinners and placeholders would keep the browser busy while nothing changes.
    m_pauseTimer.setSingleShot(true);
    m_pauseTimer.setInterval(3000);
    connect(&m_pauseTimer, &QTimer::timeout, this, &PreviewPane::pauseAnimations);
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        const auto inside = [this](const QWidget *w) { return w && (w == this || isAncestorOf(w)); };
        if (inside(now) && old && !inside(old))
            m_cameFrom = old;
    });
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (m_ending)
            return;
        // Also for a jump to the Locate link's target, which keeps the page.
        // A load cut short by the next one fails too: what is on screen is then not known,
        // and the next page is loaded in full.
        if (!ok) {
            m_isLoading = false;
            m_shown = {};
        } else if (m_isLoading) {
            m_isLoading = false;
            m_shown = m_generatedPage ? m_loading : ShownPage();
        }
        if (ok && m_generatedPage) {
            // Shown once its notes are in: until then the browser is still laying it out.
            markHiddenSamples();
            m_pauseTimer.start();
            return;
        }
        emit pageShown();
    });
}

PreviewPane::~PreviewPane()
{
    disconnect(m_focusWatch);
    // The page answers the scripts still on their way as it goes (with nothing), and a
    // load cut short reports so: both would reach a pane half taken down.
    m_ending = true;
    delete m_page;
    m_page = nullptr;
}

void PreviewPane::makePage()
{
    OfflineRequestFilter::install(QWebEngineProfile::defaultProfile());
    m_page = new PreviewWebPage(this);
    m_page->setTempFileName(m_tempFileName);
    setPage(m_page);
    QWebEngineSettings *settings = m_page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    // The page is a local file: without this the browser refuses every image or font the
    // sheet or page takes from the web. Work Offline is what keeps them away when asked.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    settings->setDefaultTextEncoding(QStringLiteral("UTF-8"));
    connect(m_page, &PreviewWebPage::openSheetRequested, this, &PreviewPane::openSheetRequested);
    // A browser that died mid-move never answers it: the newest page is loaded afresh.
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this, [this] {
        if (!m_moving || m_ending)
            return;
        m_moving = false;
        m_shown = ShownPage();
        if (std::function<void()> next = std::exchange(m_nextShow, nullptr))
            next();
    });
}

void PreviewPane::setRequestHandlers(std::function<void(const QString &)> openSheet,
                                     std::function<void(PreviewShortcut)> shortcut)
{
    connect(this, &PreviewPane::openSheetRequested, this, std::move(openSheet));
    connect(this, &PreviewPane::shortcutPressed, this, std::move(shortcut));
}

namespace {

// Adds a note to each given sample box whose sample shows nothing. All reading first, then
// all writing: a note added between two reads would make the browser lay the whole page
// out again for the next one.
const char NoteHiddenSamples[] = R"(
    function velmaraNoteHidden(boxes) {
        const notes = [];
        for (const box of boxes) {
            // A break is the sample's line end, and html and body give no element of their own.
            let sample = box.firstElementChild;
            while (sample && sample.tagName === 'BR')
                sample = sample.nextElementSibling;
            if (!sample || box.querySelector('velmara-note'))
                continue;
            const style = getComputedStyle(sample);
            const r = sample.getBoundingClientRect();
            let why = '';
            if (style.display === 'none')
                why = 'display: none';
            else if (style.visibility !== 'visible')
                why = 'visibility: ' + style.visibility;
            else if (parseFloat(style.opacity) === 0)
                why = 'opacity: 0';
            else if (r.width === 0 || r.height === 0)
                why = 'no size';
            if (why)
                notes.push([box, '(' + (sample.textContent || 'sample').trim() + ' is not visible: ' + why + ')']);
        }
        for (const [box, text] of notes) {
            const note = document.createElement('velmara-note');
            note.textContent = text;
            box.appendChild(note);
        }
    }
)";

const char ScrollToCurrent[] = R"(
    function velmaraScrollToCurrent() {
        const box = document.querySelector('a[name="current"] + velmara-sample');
        // A rule without a sample (an item kept whole) shows where a page without the
        // mark opens: at its top, with the banner naming it.
        if (box)
            box.scrollIntoView({block: 'center'});
        else
            window.scrollTo(0, 0);
    }
)";

// Takes rule, banner and twin; false when the page is not one this can change.
const char MoveCurrent[] = R"(
    function velmaraMoveCurrent(rule, banner, twin) {
        const oldBanner = document.querySelector('velmara-sample[data-banner]');
        const style = document.querySelector('style');
        if (!oldBanner || !style || !style.sheet)
            return false;
        // The page's own twin stays in the page's sheet: changing that sheet would make the
        // browser match every element against every rule again, seconds on a big sheet.
        // The new banner's box takes a class of its own instead, and its twin, renamed to
        // match, lives in a small style element at the end that is replaced as a whole.
        let twinStyle = document.getElementById('velmara-twin');
        if (!twinStyle) {
            twinStyle = document.createElement('style');
            twinStyle.id = 'velmara-twin';
            style.after(twinStyle);
        }
        twinStyle.textContent = twin.replace('.curstylepreview', '.velmara-twin');

        oldBanner.insertAdjacentHTML('beforebegin', banner);
        const newBanner = oldBanner.previousElementSibling;
        oldBanner.remove();
        const twinBox = newBanner && newBanner.querySelector('.curstylepreview');
        if (twinBox)
            twinBox.className = 'velmara-twin';

        for (const mark of document.querySelectorAll('a[name="current"]'))
            mark.remove();
        for (const box of document.querySelectorAll('velmara-sample[data-rule="' + rule + '"]')) {
            const mark = document.createElement('a');
            mark.name = 'current';
            mark.appendChild(document.createElement('form'));
            box.before(mark);
        }
        if (newBanner)
            velmaraNoteHidden([newBanner]);
        velmaraScrollToCurrent();
        return true;
    }
)";

} // namespace

void PreviewPane::markHiddenSamples()
{
    ++m_pendingScripts;
    page()->runJavaScript(QLatin1String(NoteHiddenSamples) + QLatin1String(ScrollToCurrent)
                              + QLatin1String("velmaraNoteHidden(document.querySelectorAll('velmara-sample'));"
                                              "velmaraScrollToCurrent();"),
                          QWebEngineScript::ApplicationWorld, [this](const QVariant &) {
                              if (m_ending)
                                  return;
                              --m_pendingScripts;
                              emit pageShown();
                          });
}

void PreviewPane::pauseAnimations()
{
    // Paused one by one: a style that paused them all would make the browser match every
    // element against every rule again, seconds on a big sheet. Samples moved in later
    // start their own, which the next pause stops.
    static const QString script = QStringLiteral(R"(
        for (const animation of document.getAnimations()) {
            if (animation.playState === 'running')
                animation.pause();
        })");
    page()->runJavaScript(script, QWebEngineScript::ApplicationWorld);
}

void PreviewPane::replayAnimations()
{
    if (!m_generatedPage)
        return;
    static const QString script = QStringLiteral(R"(
        for (const box of document.querySelectorAll(
                 'velmara-sample[data-banner], a[name="current"] + velmara-sample')) {
            for (const animation of box.getAnimations({subtree: true})) {
                animation.cancel();
                animation.play();
            }
        })");
    page()->runJavaScript(script, QWebEngineScript::ApplicationWorld);
    m_pauseTimer.start();
}

void PreviewPane::showBuiltPage(const PreviewBuild &build, const QString &fileName)
{
    if (m_moving) {
        m_nextShow = [this, build, fileName] { showBuiltPage(build, fileName); };
        return;
    }
    if (build.webPage) {
        showPage(fileName, build.textEncoding, true);
        return;
    }
    const bool samePage = m_generatedPage && !m_isLoading && !m_shown.key.isEmpty()
        && m_shown.key == build.pageKey && m_shown.fileName == fileName;
    if (samePage && m_shown.currentRule == build.currentRule) {
        emit pageShown();
        return;
    }
    // Without a current rule before or after there is no banner to change.
    if (samePage && m_shown.currentRule >= 0 && build.currentRule >= 0) {
        moveCurrent(build, fileName);
        return;
    }
    loadPage(fileName, build.textEncoding, false, {fileName, build.pageKey, build.currentRule});
}

void PreviewPane::moveCurrent(const PreviewBuild &build, const QString &fileName)
{
    m_shown.currentRule = build.currentRule;
    const QByteArray arguments = QJsonDocument(QJsonArray{build.currentRule, build.bannerBox,
                                                          build.currentTwin})
                                     .toJson(QJsonDocument::Compact);
    const QString script = QLatin1String(NoteHiddenSamples) + QLatin1String(ScrollToCurrent)
        + QLatin1String(MoveCurrent) + QLatin1String("velmaraMoveCurrent.apply(null, ")
        + QString::fromUtf8(arguments) + QLatin1String(");");
    const QByteArray encoding = build.textEncoding;
    ++m_pendingScripts;
    m_moving = true;
    page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                          [this, fileName, encoding, key = build.pageKey,
                           rule = build.currentRule](const QVariant &moved) {
        if (m_ending)
            return;
        --m_pendingScripts;
        m_moving = false;
        std::function<void()> next = std::exchange(m_nextShow, nullptr);
        if (moved.toBool()) {
            // The new banner's animations run a while, as after a load.
            m_pauseTimer.start();
            if (next)
                next();
            else
                emit pageShown();
            return;
        }
        // Not the page it was taken for: the file has the newest page.
        loadPage(fileName, encoding, false, {fileName, key, rule});
        if (next)
            next();
    });
}

void PreviewPane::setTempFileName(const QString &fileName)
{
    m_tempFileName = fileName;
    if (m_page)
        m_page->setTempFileName(fileName);
}

void PreviewPane::showBuild(const PreviewBuild &build, bool scriptsAllowed)
{
    PreviewFile::savePage(m_tempFileName, build.bytes);
    showPage(m_tempFileName, build.textEncoding, scriptsAllowed);
}

void PreviewPane::showPage(const QString &fileName, const QByteArray &textEncoding, bool scriptsAllowed)
{
    loadPage(fileName, textEncoding, scriptsAllowed, {});
}

void PreviewPane::loadPage(const QString &fileName, const QByteArray &textEncoding, bool scriptsAllowed,
                           const ShownPage &page)
{
    // The user's own page is left as it is.
    m_generatedPage = !scriptsAllowed;
    m_isLoading = true;
    m_loading = page;
    m_shown = {};
    m_pauseTimer.stop();
    QWebEngineSettings *settings = m_page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, scriptsAllowed);
    settings->setDefaultTextEncoding(QString::fromLatin1(textEncoding));
    load(QUrl::fromLocalFile(fileName));
}

bool PreviewPane::event(QEvent *event)
{
    // The browser's keys arrive at a child widget that it makes (and may replace).
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)
        watchChild(static_cast<QChildEvent *>(event)->child());
    if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent *>(event)->child()->isWidgetType())
        keepTabPlace();
    return QWebEngineView::event(event);
}

void PreviewPane::keepTabPlace()
{
    // The pane's inner widget becomes its focus proxy, which moves the pane next to it in the
    // window's tab order; the inner widget takes the pane's place once that is done.
    QWidget *control = previousInFocusChain();
    while (control != this && control->focusPolicy() == Qt::NoFocus)
        control = control->previousInFocusChain();
    QTimer::singleShot(0, this, [this, before = QPointer<QWidget>(control)] {
        if (before && before != this && !m_ending && before->window() == window())
            QWidget::setTabOrder(before, this);
    });
}

void PreviewPane::watchChild(QObject *child)
{
    if (child && child->isWidgetType()) {
        child->removeEventFilter(this);
        child->installEventFilter(this);
    }
}

bool PreviewPane::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (moveFocusOut(key) || Web1TranslateAccelerator(key))
            return true;
    }
    return QWebEngineView::eventFilter(watched, event);
}

bool PreviewPane::Web1TranslateAccelerator(QKeyEvent *event)
{
    const PreviewShortcut command = ::Web1TranslateAccelerator(event->key(), event->modifiers());
    if (event->type() == QEvent::ShortcutOverride) {
        // Keys of the editor's, and every other key without Alt (which opens the menus),
        // are kept from the window's shortcuts: the preview decides what they do.
        if (command != PreviewShortcut::None || !event->modifiers().testFlag(Qt::AltModifier)) {
            event->accept();
            return true;
        }
        return false;
    }
    if (command != PreviewShortcut::None) {
        emit shortcutPressed(command);
        return true;
    }
    if (event->key() == Qt::Key_F5 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
        triggerPageAction(QWebEnginePage::Reload);
    return false;
}

bool PreviewPane::moveFocusOut(QKeyEvent *event)
{
    const PreviewFocusKey move = previewFocusKey(event->key(), event->modifiers());
    if (move == PreviewFocusKey::None)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Not accepted for F6, so that the window's shortcut takes it; the others come
        // back as key presses.
        event->setAccepted(move != PreviewFocusKey::Pane);
        return true;
    }
    switch (move) {
    case PreviewFocusKey::Next: focusNeighbour(true); return true;
    case PreviewFocusKey::Previous: focusNeighbour(false); return true;
    case PreviewFocusKey::Back:
        if (m_cameFrom && m_cameFrom->window() == window() && m_cameFrom->isVisible() && m_cameFrom->isEnabled())
            m_cameFrom->setFocus(Qt::OtherFocusReason);
        else
            focusNeighbour(false);
        return true;
    case PreviewFocusKey::Pane:
    case PreviewFocusKey::None: break;
    }
    return false;
}

void PreviewPane::focusNeighbour(bool next)
{
    // From the pane's place in the window's tab order, which is its inner widget's once
    // that is made.
    const auto takesTab = [this](const QWidget *w) {
        return w != this && !isAncestorOf(w) && w->window() == window() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy() && w->isVisible() && w->isEnabled();
    };
    QWidget *const start = focusProxy() ? focusProxy() : this;
    QWidget *w = start;
    do
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
    while (w != start && !takesTab(w));
    if (w != start)
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void PreviewPane::contextMenuEvent(QContextMenuEvent *event)
{
    // Web1ShowContextMenu: the preview menu replaces the browser's.
    if (m_menu)
        m_menu->popup(event->globalPos());
    event->accept();
}
