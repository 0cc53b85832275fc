// Undo and redo on large sheets: the event-loop time of undoing and redoing a value
// change, a rule delete and a reorder in the real window on a sheet of 50,000 rules, and
// the memory the history holds after 10,000 value edits on a 10 MB sheet.
// Run: bench_undo [-platform offscreen]
#include "app/app/SelectorListView.h"
#include "app/app/TCSSWin.h"
#include "app/app/SelectorController.h"
#include "app/app/UndoHistory.h"
#include "app/commands/SelectorDragDrop.h"
#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleReader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>

#include "RuleSheet.h"

namespace {

// Milliseconds of one call and the events it leaves for the loop (repaints, layout).
double loopTime(const std::function<void()> &step)
{
    QElapsedTimer clock;
    clock.start();
    step();
    // Repaints and layout requests are only queued by the step, so draining the queue before the
    // clock is read charges them to it.
    QCoreApplication::processEvents();
    return clock.nsecsElapsed() / 1e6;
}

// Slowest times in milliseconds. Both start at 0, so the first round's times replace them.
struct Worst
{
    double undo = 0;
    double redo = 0;
};

// Times the newest step on the undo stack, so the edit to measure must be the last one made. Undo
// comes first because a fresh edit leaves nothing to redo, and each round ends with the edit back
// in place.
Worst undoRedo(TCSSWin &window, int rounds)
{
    Worst worst;
    for (int i = 0; i < rounds; ++i) {
        worst.undo = std::max(worst.undo, loopTime([&] { window.Undo1Click(); }));
        worst.redo = std::max(worst.redo, loopTime([&] { window.Redo1Click(); }));
    }
    return worst;
}

// Bytes in use by malloc, from glibc's own counters, in units of 1024 * 1024.
double heapMB()
{
    return mallinfo2().uordblks / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt reads this attribute while the application object is built, so it has to be set before
    // that.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // User-scope settings opened from here on live in the temporary directory, so a run neither
    // reads nor changes the user's own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));

    // ---- event-loop time on 50,000 rules
    const QString sheet = dir.filePath(QStringLiteral("rules.css"));
    // The size limit of 2^40 bytes is out of reach, so the count of 50,000 ends the writing.
    const int rules = writeSheet(sheet, 1LL << 40, 50000);
    auto *window = new TCSSWin(sheet);
    window->resize(900, 700);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        std::fprintf(stderr, "window not exposed\n");
    // Lets start-up work run out, so that it does not land in the first measurement.
    QTest::qWait(200);
    StyleDocument *document = window->document();
    const int middle = rules / 2;
    const int rounds = 10;

    // Selecting a rule rebuilds the preview too: the floor under every edit and undo.
    double select = 0;
    // Alternates between rows 25000 and 25001, so each call really changes the selection.
    for (int i = 0; i < rounds; ++i)
        select = std::max(select, loopTime([&] { window->LV1()->selectRow(middle + i % 2); }));
    std::printf("undo/redo on %d rules, worst of %d (ms of the event loop):\n", rules, rounds);
    std::printf("  selecting a rule (for comparison)  %7.2f\n", select);

    // The edits stay in the sheet after the last redo. In the second pass the rule turned red by
    // the first is gone, and the value change at the same index meets another rule.
    for (const bool preview : {true, false}) {
        // trigger() toggles, so it is called only when the pane is not yet in the wanted state.
        if (window->previewPaneAction()->isChecked() != preview)
            window->previewPaneAction()->trigger();
        document->setCurrentRule(middle);
        document->SetPropertyValue(QStringLiteral("color: "), QStringLiteral("red"));
        const Worst value = undoRedo(*window, rounds);

        window->LV1()->selectRow(middle);
        window->DeleteSelector1Click();
        const Worst remove = undoRedo(*window, rounds);

        window->LV1()->selectRow(10);
        SelectorDragDrop *drag = window->selectors().selectorDragDrop();
        // Plays a drag without a mouse: row 10 is packed as drag data and dropped at 49990, near
        // the other end of the list. The pointer here owns the data until the pass ends.
        std::unique_ptr<QMimeData> data(drag->dragData(SelectorDragDrop::Source::SelectorList));
        drag->LV1DragDrop(data.get(), rules - 10);
        const Worst reorder = undoRedo(*window, rounds);

        std::printf(" preview pane %s:\n", preview ? "shown" : "hidden");
        std::printf("  value change   undo %7.2f  redo %7.2f\n", value.undo, value.redo);
        std::printf("  rule delete    undo %7.2f  redo %7.2f\n", remove.undo, remove.redo);
        std::printf("  reorder        undo %7.2f  redo %7.2f\n", reorder.undo, reorder.redo);
    }
    document->SetModified(false);
    window->close();
    delete window;

    // ---- history memory after 10,000 value edits on a 10 MB sheet
    const QString big = dir.filePath(QStringLiteral("big.css"));
    // Here the size ends the writing; the limit of 2^30 rules is out of reach.
    writeSheet(big, 10 * 1024 * 1024, 1 << 30);
    StyleDocument bigDocument;
    // Declared after the document it is given, so it is destroyed first.
    UndoHistory history(bigDocument);
    SheetReadResult read = readSheetFile(big);
    bigDocument.replaceSheet(read.sheet);
    // Lets go of what the read result holds before the baseline is taken.
    read = SheetReadResult();
    bigDocument.startFreshHistory();
    bigDocument.setCurrentRule(0);
    const double before = heapMB();
    QRandomGenerator random(7);
    const int edits = 10000;
    for (int i = 0; i < edits; ++i) {
        bigDocument.setCurrentRule(int(random.bounded(bigDocument.ruleCount())));
        // The counter is written as six decimal digits, 42 as #000042, so no two edits set the
        // same value.
        bigDocument.SetPropertyValue(QStringLiteral("color: "), QStringLiteral("#%1").arg(i, 6, 10, QLatin1Char('0')));
    }
    const double after = heapMB();
    std::printf("history of %d value edits on %d rules (10 MB): heap grew %.1f MB (%d steps)\n", edits,
                bigDocument.ruleCount(), after - before, history.stack()->count());
    return 0;
}
