// Large sheets in the real window: time from start to the first rule shown for a 10 MB
// sheet, and the event-loop time of selecting another rule in a sheet of 50,000 rules.
// Run: bench_mainwindow [-platform offscreen]
#include "app/app/SelectorListView.h"
#include "app/app/TCSSWin.h"
#include "core/sheet/StyleDocument.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

#include "RuleSheet.h"

namespace {

// Milliseconds from creating the window to the window on the screen with its first rule
// selected (the browser view starts after that).
double openTime(const QString &file)
{
    QElapsedTimer clock;
    clock.start();
    auto *window = new TCSSWin(file);
    window->show();
    if (!QTest::qWaitForWindowExposed(window) || window->LV1()->selectedRow() != 0)
        std::fprintf(stderr, "window not ready\n");
    const double ms = clock.nsecsElapsed() / 1e6;
    // Let the preview start before the window goes, as it would in use.
    QTest::qWait(50);
    window->document()->SetModified(false);
    window->close();
    delete window;
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));

    const QString big = dir.filePath(QStringLiteral("big.css"));
    const int bigRules = writeSheet(big, 10 * 1024 * 1024, 1 << 30);
    // The first window pays for starting the browser engine; it is measured apart.
    const double first = openTime(big);
    double best = 1e9;
    double worst = 0;
    for (int i = 0; i < 3; ++i) {
        const double ms = openTime(big);
        best = std::min(best, ms);
        worst = std::max(worst, ms);
    }
    std::printf("open 10 MB sheet (%d rules, %lld bytes): first window %.0f ms, then best %.0f ms, worst %.0f ms\n",
                bigRules, QFileInfo(big).size(), first, best, worst);

    const QString many = dir.filePath(QStringLiteral("many.css"));
    const int manyRules = 50000;
    writeSheet(many, 1LL << 40, manyRules);
    TCSSWin window(many);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "window not exposed\n");
    QCoreApplication::processEvents();
    QList<double> times;
    QRandomGenerator random(7);
    for (int i = 0; i < 300; ++i) {
        const int row = int(random.bounded(manyRules));
        QElapsedTimer clock;
        clock.start();
        window.LV1()->selectRow(row);
        // Until the event loop has nothing left: repaint of both lists and the status bar.
        QCoreApplication::processEvents();
        times << clock.nsecsElapsed() / 1e6;
        if (window.document()->currentRule() != row)
            std::fprintf(stderr, "selection did not follow\n");
    }
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times)
        sum += t;
    std::printf("select a rule in 50,000: mean %.2f ms, median %.2f ms, max %.2f ms (%lld selections)\n",
                sum / times.size(), times.at(times.size() / 2), times.last(), qlonglong(times.size()));
    window.document()->SetModified(false);
    return 0;
}
