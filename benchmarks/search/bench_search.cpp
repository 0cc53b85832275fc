// Filtering, searching and replacing in a sheet of 50,000 rules, one colour used 10,000
// times: one keystroke in the filter box (until the list has taken it), searching the
// sheet in each mode, and Replace All of the colour with its undo and redo.
// Run: bench_search [-platform offscreen]
#include "app/app/SelectorListView.h"
#include "app/app/TCSSWin.h"
#include "app/app/DocumentController.h"
#include "app/search/SearchController.h"
#include "app/search/FindReplaceDialog.h"
#include "core/search/RuleFilter.h"
#include "app/search/SelectorFilterBar.h"
#include "core/search/SheetReplace.h"
#include "core/search/SheetSearch.h"
#include "core/sheet/StyleDocument.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// Rules are numbered from 0, so the last is 49999, the one the Find Next lap looks for.
constexpr int RuleCount = 50000;
// Every fifth rule uses the colour: 10,000 places.
constexpr int ColourEvery = 5;
// The filter test types this text out by hand and the regular expression test has a pattern made
// to match it, so a change here must be carried into both.
const QString Colour = QStringLiteral("#0d6efd");

QByteArray ruleText(int i)
{
    // Rule 5 gets the shared colour, rule 7 gets "#000007" and rule 49999 gets "#00c34f": the rule
    // number in hexadecimal, padded to six digits. The numbers stay far below 880381, which is
    // 0d6efd, so no filler colour can add to the 10,000 places.
    const QString colour = i % ColourEvery == 0 ? Colour : QStringLiteral("#%1").arg(i % 0xFFFFFF, 6, 16, QLatin1Char('0'));
    // Each arg call replaces every copy of the lowest marker left, so the first one fills all
    // three %1. The margin repeats after 40 rules: rules 7 and 47 both get 7px.
    return QStringLiteral(".rule%1 a:hover, #id%1 > p { color: %2; margin: %3px 2px; "
                          "font-family: Verdana, Arial, sans-serif; background: url(img%1.png) no-repeat; }\n")
        .arg(i)
        .arg(colour)
        .arg(i % 40)
        .toLatin1();
}

// The user-interface thread's processor time: on a shared machine the wall clock also
// counts other programs' turns.
double threadMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Seconds and nanoseconds are joined as milliseconds: 2 s and 500000 ns give 2000.5.
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Both members are in milliseconds and cover the same single step.
struct Time
{
    double wall = 0;
    double cpu = 0;
};

// Runs the step once on the calling thread. Work that the step hands to another thread would show
// in the wall time but not in the processor time.
Time millisecondsOf(const std::function<void()> &step)
{
    QElapsedTimer clock;
    // Processor time is read before the clock starts and again after the clock is read, as a
    // braced list is evaluated from left to right. Its span therefore slightly encloses the wall
    // span.
    const double cpuStart = threadMilliseconds();
    clock.start();
    step();
    // What the step leaves for the loop (the list's layout, repaints) is part of it.
    QCoreApplication::processEvents();
    return {clock.nsecsElapsed() / 1e6, threadMilliseconds() - cpuStart};
}

// Sums and maxima are kept instead of the single times. Starting the maxima at 0 works because a
// duration is not negative.
struct Figures
{
    double worst = 0;
    double total = 0;
    double worstCpu = 0;
    double totalCpu = 0;
    int runs = 0;
    void add(Time t)
    {
        worst = std::max(worst, t.wall);
        total += t.wall;
        worstCpu = std::max(worstCpu, t.cpu);
        totalCpu += t.cpu;
        ++runs;
    }
    // The target is only printed beside the figures; exceeding it changes neither the run nor the
    // exit code.
    void print(const char *what, double target) const
    {
        // Without any run the divisor is 1, so the means print as 0 instead of dividing by zero.
        const double n = runs ? runs : 1;
        std::printf("%-50s wall mean %7.2f worst %7.2f | cpu mean %7.2f worst %7.2f ms (target < %.0f)\n", what,
                    total / n, worst, totalCpu / n, worstCpu, target);
    }
};

// No run is set aside as a warm-up, so what the first one sets up counts in both mean and worst.
Figures repeat(int runs, const std::function<void()> &step)
{
    Figures figures;
    for (int i = 0; i < runs; ++i)
        figures.add(millisecondsOf(step));
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Declared before the window and so destroyed after it: the folder with the sheet and the
    // settings outlives everything that uses it.
    QTemporaryDir dir;
    // Keeps user settings inside the temporary folder. This has to come before any QSettings
    // object is made, because a new path does not affect existing ones.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrand"));
    QCoreApplication::setApplicationName(QStringLiteral("VelmaraBench"));
    const QString path = dir.filePath(QStringLiteral("rules.css"));
    {
        // The block ends the file's life here, which flushes and closes it before the window reads
        // it.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        for (int i = 0; i < RuleCount; ++i)
            f.write(ruleText(i));
    }

    TCSSWin window;
    window.resize(1000, 700);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::printf("window not exposed\n");
    if (!window.documents().OpenDocument(path))
        return 1;
    // Work left over from showing the window and opening the sheet is done now, so that it is not
    // charged to the first keystroke.
    QCoreApplication::processEvents();
    StyleDocument &document = *window.document();
    std::printf("sheet: %d rules, %d using %s\n", document.ruleCount(), RuleCount / ColourEvery,
                qPrintable(Colour));

    // ---- the filter box: each keystroke of ".rule4" and of its deletion, then Esc.
    window.FilterSelectors1Click();
    QLineEdit *edit = window.filterBar()->edit();
    Figures typing;
    // One key and one measurement per character, so the worst figure belongs to a single keystroke
    // and not to the whole word.
    for (const QChar c : QStringLiteral(".rule4"))
        typing.add(millisecondsOf([&] { QTest::keyClick(edit, c.toLatin1()); }));
    std::printf("  list after \".rule4\": %d rows\n", window.LV1()->model()->rowCount());
    // Six deletions undo the six characters of ".rule4"; with a longer text this count must grow
    // too, or the next test starts with a filter still in the box.
    for (int i = 0; i < 6; ++i)
        typing.add(millisecondsOf([&] { QTest::keyClick(edit, Qt::Key_Backspace); }));
    typing.print("filter keystroke, selectors (typing and deleting)", 50);

    // Switched while the box is empty and outside the timing, so only the keystrokes are measured.
    window.filterBar()->inProperties()->setChecked(true);
    Figures inProperties;
    for (const QChar c : QStringLiteral("#0d6efd"))
        inProperties.add(millisecondsOf([&] { QTest::keyClick(edit, c.toLatin1()); }));
    std::printf("  list after \"#0d6efd\" in properties: %d rows\n", window.LV1()->model()->rowCount());
    inProperties.print("filter keystroke, in properties", 50);
    const Figures escape = repeat(1, [&] { QTest::keyClick(edit, Qt::Key_Escape); });
    escape.print("Esc: every rule back, selection kept", 50);
    window.search().filterToRules({1, 5, 9}, QStringLiteral("three"));
    // Each run times both calls together, and the loop's pending events are handled once after the
    // pair. The filter to three rules above is not timed.
    const Figures wide = repeat(5, [&] {
        window.search().filterToRules({}, QStringLiteral("none"));
        window.search().clearSelectorFilter();
    });
    wide.print("filter to a set and back to all rules", 50);

    // ---- searching the whole sheet.
    const StyleSheet &sheet = document.committedSheet();
    // The printed count comes from the last of five identical searches over an unchanged sheet.
    // Collecting the matches into a list is part of the time.
    const auto search = [&](const char *what, const SearchPattern &pattern) {
        int hits = 0;
        const Figures figures = repeat(5, [&] { hits = int(SheetSearch::findAll(sheet, pattern).size()); });
        std::printf("  %d matches\n", hits);
        figures.print(what, 100);
    };
    search("search, plain text", SearchPattern(Colour, {}));
    search("search, whole word and case", SearchPattern(Colour, SearchOption::WholeWord | SearchOption::MatchCase));
    // Filler colours all begin with "#00", so this pattern can match only the shared colour.
    search("search, regular expression", SearchPattern(QStringLiteral("#0d6ef[a-f]"), SearchOption::RegularExpression));
    search("search, text found nowhere", SearchPattern(QStringLiteral("purple"), {}));
    // Find Next from the first rule to a text only the last rule holds: one lap.
    const QString last = QStringLiteral("img%1.png").arg(RuleCount - 1);
    const Figures lap = repeat(5, [&] {
        SheetSearch::findNext(sheet, SearchPattern(last, {}), {0, -1}, SearchDirection::Forward);
    });
    lap.print("Find Next across the whole sheet", 100);

    // Only the plan is computed, from a const sheet, so all five runs start from the same state.
    const Figures planning = repeat(5, [&] {
        SheetReplace::planReplaceAll(sheet, SearchPattern(Colour, {}), QStringLiteral("#1a5fb4"), ReplaceScope::Values);
    });
    planning.print("Replace All: working out the changes", 200);

    // ---- Replace All of the colour in the window, then undo and redo.
    window.Replace1Click();
    FindReplaceDialog *dialog = window.search().findDialog();
    dialog->findEdit()->setText(Colour);
    dialog->replaceEdit()->setText(QStringLiteral("#1a5fb4"));
    int replaced = 0;
    // Timed once, because a second run would find the colour already replaced.
    const Figures all = repeat(1, [&] { replaced = dialog->replaceAll(); });
    std::printf("  %d places replaced\n", replaced);
    all.print("Replace All of a colour used 10,000 times", 200);
    const Figures undo = repeat(1, [&] { window.Undo1Click(); });
    undo.print("undo Replace All", 200);
    const Figures redo = repeat(1, [&] { window.Redo1Click(); });
    redo.print("redo Replace All", 200);
    // Taken after the redo, when no place may be left; the undo that follows must bring back all
    // 10,000. Both answers are printed and do not affect the exit code.
    const bool back = SheetSearch::countPlaces(document.committedSheet(), SearchPattern(Colour, {})) == 0;
    window.Undo1Click();
    const bool again = SheetSearch::countPlaces(document.committedSheet(), SearchPattern(Colour, {})) == RuleCount / ColourEvery;
    std::printf("  redo left no %s: %s; undo brought all back: %s\n", qPrintable(Colour), back ? "yes" : "NO",
                again ? "yes" : "NO");

    document.SetModified(false);
    window.close();
    return 0;
}
