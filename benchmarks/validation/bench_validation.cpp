// Validates generated sheets of about 1 and 10 MB and prints the rate in MB/s, by the clock
// and in processor time.
// With --file FILE...: reads and validates each file with today's rules, after an untimed
// first run, and prints the rate of reading and validating together and of validating alone,
// in processor time (clock time varies too much on a shared machine).
#include "core/sheet/StyleReader.h"
#include "core/sheet/StyleSheet.h"
#include "core/validation/CSSValidate.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <limits>

namespace {

// A mix of clean entries and entries that give each kind of finding.
const char *const kEntries[] = {
    "color=#336699",          "color=bleu",
    "font-family=Times New Roman, serif", "font-family=\"Lucida Console\", monospace",
    "margin-left=10",         "margin-top=1.5em",
    "border=1px soild red",   "border=thin solid rgb(1,2,3)",
    "background-image=url(a.gif)", "background-image=pic.gif",
    "text-align=middle",      "text-align=center",
    "width=auto",             "width=10pp",
    "z-index=auto",           "colr=5",
    "content=\"x\"",          "filter=alpha(opacity=50) !important",
};
// The rule number is appended to these: rule 0 becomes "p0" and rule 3 becomes "#1box3".
const char *const kSelectors[] = {"p", ".note", "A.Hover", "#1box", "div.col5 span", ".5col"};

// Entries of a sheet that validates cleanly.
const char *const kCleanEntries[] = {
    "color=#336699", "font-family=\"Lucida Console\", monospace", "margin-top=1.5em",
    "border=thin solid rgb(1,2,3)", "background-image=url(a.gif)", "text-align=center",
    "width=auto", "z-index=3", "font-weight=bold !important",
};

// Selects the entries, the selectors and the label of the printed line together.
enum class Mix { WithFindings, Clean };

// Processor time of this thread: on a shared machine the clock also counts others' work.
qint64 threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // The seconds are widened to 64 bits before the multiplication, which would overflow 32 bits
    // from 3 seconds on.
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The sheet travels with its computed size, since it is never written out and the rate in MB/s
// needs a number of bytes.
struct GeneratedSheet
{
    StyleSheet sheet;
    qint64 bytes = 0; // size of the sheet as written one rule per line
};

// Adds whole rules until the target is reached, so the size is at or slightly above it. The same
// arguments build the same sheet.
GeneratedSheet generate(qint64 targetBytes, Mix mix)
{
    GeneratedSheet g;
    const char *const *entries = mix == Mix::Clean ? kCleanEntries : kEntries;
    const int entryKinds = int(mix == Mix::Clean ? std::size(kCleanEntries) : std::size(kEntries));
    // Runs on from rule to rule instead of restarting. With 18 kinds and six entries a rule, rules
    // 0, 1 and 2 take entries 0 to 5, 6 to 11 and 12 to 17, and rule 3 begins again at 0.
    int next = 0;
    for (int r = 0; g.bytes < targetBytes; ++r) {
        SelectorRule rule =
            SelectorRule::makeRule(QString::fromLatin1(mix == Mix::Clean ? "p.note" : kSelectors[r % std::size(kSelectors)])
                                   + QString::number(r));
        // Characters are counted as bytes, which holds because the selectors and entries are plain
        // ASCII.
        g.bytes += rule.selector.size() + 5; // " { " ... "}\r\n"
        for (int e = 0; e < 6; ++e) {
            rule.entries.append(PropertyEntry(QString::fromLatin1(entries[next++ % entryKinds])));
            g.bytes += rule.entries.last().text().size() + 3; // ": " and ";"
        }
        g.sheet.rules.append(rule);
    }
    return g;
}

// Keeps the best of five runs, with wall and processor time each taking its own minimum. A slow
// first run therefore needs no special treatment.
void measure(QTextStream &out, const GeneratedSheet &g, Mix mix)
{
    qint64 bestNs = std::numeric_limits<qint64>::max();
    qint64 bestCpuNs = std::numeric_limits<qint64>::max();
    qsizetype findings = 0;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        const qint64 cpuStart = threadCpuNs();
        timer.start();
        // The findings live until the end of the loop body, after both times are taken, so freeing
        // them is not measured.
        const ValidationFindings result = RunValidation(g.sheet, ValidationRules::Original);
        bestNs = std::min(bestNs, timer.nsecsElapsed());
        bestCpuNs = std::min(bestCpuNs, threadCpuNs() - cpuStart);
        findings = result.size();
    }
    // The rate is this size over the best time in seconds: 10 MB in 50 ms gives 200 MB/s.
    const double mb = double(g.bytes) / (1024.0 * 1024.0);
    out << (mix == Mix::Clean ? "clean sheet:    " : "many findings:  ")
        << QStringLiteral("validate %1 MB (%2 rules, %3 findings): %4 ms, %5 MB/s")
               .arg(mb, 0, 'f', 1)
               .arg(g.sheet.rules.size())
               .arg(findings)
               .arg(double(bestNs) / 1e6, 0, 'f', 1)
               .arg(mb / (double(bestNs) / 1e9), 0, 'f', 1)
        << QStringLiteral("; processor %1 ms, %2 MB/s")
               .arg(double(bestCpuNs) / 1e6, 0, 'f', 1)
               .arg(mb / (double(bestCpuNs) / 1e9), 0, 'f', 1)
        << Qt::endl;
}

// Stops with 2 at the first file that cannot be read; the lines of the files before it are already
// out, as Qt::endl flushes.
int measureFiles(QTextStream &out, const QStringList &files)
{
    for (const QString &file : files) {
        const double mb = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
        qint64 bestRead = std::numeric_limits<qint64>::max();
        qint64 bestValidate = std::numeric_limits<qint64>::max();
        qsizetype errors = 0;
        // Unlike threadCpuNs, std::clock counts the processor time of the whole process, all its
        // threads included.
        const auto cpuNs = [] { return qint64(double(std::clock()) * 1e9 / CLOCKS_PER_SEC); };
        for (int run = 0; run < 4; ++run) {
            qint64 start = cpuNs();
            SheetReadResult read = readSheetFile(file);
            const qint64 readNs = cpuNs() - start;
            if (read.status == SheetReadResult::Status::Failed) {
                out << file << ": " << read.errorText << Qt::endl;
                return 2;
            }
            // Restarted here so that the status check falls into neither figure.
            start = cpuNs();
            const ValidationFindings findings = RunValidation(read.sheet, ValidationRules::Today);
            const qint64 validateNs = cpuNs() - start;
            // Only errors are counted; findings of other kinds do not show in the printed number.
            errors = std::count_if(findings.cbegin(), findings.cend(),
                                   [](const TError &e) { return e.Kind == FindingKind::Error; });
            if (run == 0)
                continue; // warm-up
            // The two minima may come from different runs. Reads of 30 and 34 ms with validations
            // of 12 and 10 ms give 40 ms together, which neither run took.
            bestRead = std::min(bestRead, readNs);
            bestValidate = std::min(bestValidate, validateNs);
        }
        const auto rate = [mb](qint64 ns) { return mb / (double(ns) / 1e9); };
        out << QStringLiteral("%1: %2 MB, %3 errors; read and validate %4 ms (%5 MB/s); validate alone "
                              "%6 ms (%7 MB/s)")
                   .arg(file)
                   .arg(mb, 0, 'f', 1)
                   .arg(errors)
                   .arg(double(bestRead + bestValidate) / 1e6, 0, 'f', 1)
                   .arg(rate(bestRead + bestValidate), 0, 'f', 1)
                   .arg(double(bestValidate) / 1e6, 0, 'f', 1)
                   .arg(rate(bestValidate), 0, 'f', 1)
            << Qt::endl;
    }
    return 0;
}

} // namespace

// Sizes in MB may be given as arguments (default: 1 10).
int main(int argc, char *argv[])
{
    // "--file" without a name does not enter here; it is then skipped below as something that is
    // not a number, and the default sizes run.
    if (argc > 2 && QByteArray(argv[1]) == "--file") {
        QStringList files;
        for (int a = 2; a < argc; ++a)
            files << QString::fromLocal8Bit(argv[a]);
        QTextStream out(stdout);
        return measureFiles(out, files);
    }
    QList<double> sizes;
    for (int a = 1; a < argc; ++a) {
        bool ok = false;
        const double mb = QByteArray(argv[a]).toDouble(&ok);
        // Arguments that are not positive numbers are passed over silently: "5 x 0" measures 5 MB
        // only.
        if (ok && mb > 0)
            sizes << mb;
    }
    if (sizes.isEmpty())
        sizes = {1, 10};
    QTextStream out(stdout);
    // Each sheet is generated before measure starts its clocks and is freed before the next one is
    // made.
    for (const Mix mix : {Mix::Clean, Mix::WithFindings}) {
        for (const double megabytes : sizes)
            measure(out, generate(qint64(megabytes * 1024 * 1024), mix), mix);
    }
    return 0;
}
