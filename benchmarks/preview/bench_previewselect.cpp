// Browsing rules with the preview shown: for each selection change, the processor time the
// UI thread spends on it, the wall-clock time of the event loop's turn (under a software
// OpenGL such as Xvfb's, most of it is waiting for the window's frame to be composed), and
// the time until the preview shows the new current rule.
// Run: bench_previewselect [FILE] [-platform offscreen]
//   (as root: QTWEBENGINE_DISABLE_SANDBOX=1). Without FILE, a sheet of 13,000 rules.
#include "app/app/BrowserGraphics.h"
#include "app/app/SelectorListView.h"
#include "app/app/TCSSWin.h"
#include "app/preview/PreviewController.h"
#include "app/preview/PreviewBrowser.h"
#include "core/sheet/StyleDocument.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <ctime>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "../app/RuleSheet.h"

namespace {

struct Figures
{
    std::vector<double> loop;
    std::vector<double> cpu;
    std::vector<double> shown;
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double worst(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

void report(const char *what, const Figures &f)
{
    std::printf("  %s\n    UI thread processor time: median %6.2f worst %6.2f ms\n"
                "    event loop, wall clock:   median %6.2f worst %6.2f ms\n"
                "    shown after:              median %6.1f worst %6.1f ms\n",
                what, median(f.cpu), worst(f.cpu), median(f.loop), worst(f.loop), median(f.shown),
                worst(f.shown));
}

// Processor time of the calling thread, in milliseconds.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Waits until the page of the newest selection is on screen; false on a timeout. Blocks
// between events, so that the wait takes no processor time from the build or the browser.
bool waitShown(TCSSWin &window, const QSignalSpy &shown, int seenBefore)
{
    QElapsedTimer limit;
    limit.start();
    QTimer tick;
    tick.start(20);
    while (shown.count() == seenBefore || window.preview().previewBusy() || !window.preview().previewPane()->settled()) {
        if (limit.elapsed() > 120000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    BrowserGraphics::prepare();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));

    QString sheet = app.arguments().size() > 1 ? app.arguments().at(1) : QString();
    if (sheet.isEmpty()) {
        sheet = dir.filePath(QStringLiteral("rules.css"));
        writeSheet(sheet, 1LL << 40, 13000);
    }
    auto *window = new TCSSWin(sheet);
    window->resize(1200, 900);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        std::fprintf(stderr, "window not exposed\n");
    // By name: the browser is in a module of its own.
    QSignalSpy shown(window->preview().previewPane()->widget(), SIGNAL(pageShown()));

    const int rules = window->document()->ruleCount();
    const int start = rules / 2;
    QElapsedTimer clock;
    clock.start();
    window->LV1()->selectRow(start);
    if (!waitShown(*window, shown, 0)) {
        std::fprintf(stderr, "the first page did not show\n");
        return 1;
    }
    std::printf("preview while browsing %d rules of %s\n", rules, qPrintable(sheet));
    std::printf("  first page (load)                  %.0f ms\n", double(clock.elapsed()));

    // One change at a time, each waited for.
    Figures single;
    for (int i = 1; i <= 20; ++i) {
        const int seen = shown.count();
        clock.restart();
        const double cpuBefore = threadCpuMs();
        window->LV1()->selectRow(start + i);
        QCoreApplication::processEvents();
        single.loop.push_back(clock.nsecsElapsed() / 1e6);
        if (!waitShown(*window, shown, seen))
            std::fprintf(stderr, "rule %d did not show\n", start + i);
        single.shown.push_back(clock.nsecsElapsed() / 1e6);
        // Everything the UI thread did for this change: the lists, the status bar, painting,
        // handing the page over and moving the current sample.
        single.cpu.push_back(threadCpuMs() - cpuBefore);
    }
    report("one selection change", single);

    // An arrow key held down: a change every 33 ms, then the time until the last shows.
    Figures held;
    for (int round = 0; round < 5; ++round) {
        const int seen = shown.count();
        const double cpuBefore = threadCpuMs();
        QElapsedTimer last;
        for (int i = 0; i < 15; ++i) {
            clock.restart();
            window->LV1()->selectRow(start + 40 + round * 20 + i);
            QCoreApplication::processEvents();
            held.loop.push_back(clock.nsecsElapsed() / 1e6);
            last.start();
            QTest::qWait(33 - std::min<qint64>(33, clock.elapsed()));
        }
        if (!waitShown(*window, shown, seen))
            std::fprintf(stderr, "the held key's last rule did not show\n");
        held.shown.push_back(last.nsecsElapsed() / 1e6);
        // Per change, over the whole round: coalesced changes share one page.
        held.cpu.push_back((threadCpuMs() - cpuBefore) / 15);
    }
    report("key held (a change every 33 ms)", held);

    window->document()->SetModified(false);
    window->close();
    delete window;
    return 0;
}
