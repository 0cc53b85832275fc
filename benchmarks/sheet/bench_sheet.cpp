// Reading and writing (one rule per line, "write"; one property per line, "writeM"; one
// rule per line with the comments, "writeC"; as written, unedited, "asWritten", and with
// one value changed, "asWritten1")
// generated style sheets of 1, 10 and 50 MB:
// throughput, peak memory while the phase runs, and how the time grows with the size.
//
// Usage:
//   velmara_bench_sheet [--dir FOLDER]          all sizes, all phases
//   velmara_bench_sheet --generate MB FILE      writes one generated sheet
//   velmara_bench_sheet --measure FILE          every phase on FILE, one result line each
#include "SheetGenerator.h"

#include "core/sheet/DocumentSave.h"
#include "core/sheet/StyleReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryFile>

#include <cstdio>
#include <malloc.h>
#include <ctime>
#include <functional>
#include <memory>

namespace {

constexpr double MB = 1024.0 * 1024.0;

using Kept = std::shared_ptr<void>;

// One thing timed on a file. What run returns is released after the timing stops (freeing
// a sheet is not part of reading it); what prepare returns (if there is a prepare) is made
// before any timing or memory count and handed to every run.
struct Phase
{
    const char *name;
    std::function<Kept(const QString &file, const Kept &prepared)> run;
    std::function<Kept(const QString &file)> prepare = nullptr;
};

std::shared_ptr<SheetReadResult> readOrDie(const QString &file)
{
    auto read = std::make_shared<SheetReadResult>(readSheetFile(file));
    if (!read->ok())
        qFatal("cannot read %s", qPrintable(file));
    return read;
}

// One value changed in the middle rule: Save as written rewrites that rule only.
std::shared_ptr<SheetReadResult> readAndEditOne(const QString &file)
{
    auto read = readOrDie(file);
    QList<SelectorRule> &rules = read->sheet.rules;
    for (qsizetype i = rules.size() / 2; i < rules.size(); ++i) {
        if (!rules[i].isVerbatim() && !rules[i].entries.isEmpty()) {
            rules[i].entries[0] = PropertyEntry::fromNameValue(rules[i].entries[0].name(), QStringLiteral("1px"));
            break;
        }
    }
    return read;
}

// The bytes Save writes for the sheet read from the file, in its encoding.
Phase writePhase(const char *name, Layout layout, Comments comments = Comments::Drop, bool editOne = false)
{
    return {name,
            [layout, comments](const QString &, const Kept &prepared) -> Kept {
                const auto *read = static_cast<const SheetReadResult *>(prepared.get());
                return std::make_shared<QByteArray>(
                    styleSheetFileBytes(read->sheet, layout, EmptyRules::Ignore, read->encoding, comments));
            },
            [editOne](const QString &file) -> Kept { return editOne ? readAndEditOne(file) : readOrDie(file); }};
}

QList<Phase> phases()
{
    return {
        {"read", [](const QString &file, const Kept &) -> Kept { return readOrDie(file); }},
        writePhase("write", Layout::SingleLine),
        writePhase("writeM", Layout::MultiLine),
        writePhase("writeC", Layout::SingleLine, Comments::Keep),
        writePhase("asWritten", Layout::AsWritten),
        writePhase("asWritten1", Layout::AsWritten, Comments::Keep, true),
    };
}

qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Peak resident memory since the last reset, and its reset (Linux).
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Processor time of this thread: on a machine shared with others it varies far less than
// the time on the clock, which is printed beside it.
double cpuSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

struct Result
{
    double seconds = 0;   // best of the timed runs, on the clock
    double cpu = 0;       // best of the timed runs, processor time
    double peakExtra = 0; // bytes above what was resident before the phase
};

// The first run in a fresh process gives the peak memory (nothing freed earlier is there
// to be reused); the best of the later runs gives the time.
Result measure(const Phase &phase, const QString &file, int runs)
{
    Result result;
    {
        // What the first use of the library sets up once is no part of any reading.
        QTemporaryFile tiny;
        if (tiny.open()) {
            tiny.write("P {a: b}");
            tiny.close();
            phase.run(tiny.fileName(), phase.prepare ? phase.prepare(tiny.fileName()) : Kept());
        }
    }
    const Kept prepared = phase.prepare ? phase.prepare(file) : Kept();
    {
        resetPeak();
        const qint64 before = statusKb("VmRSS:");
        Kept kept = phase.run(file, prepared);
        result.peakExtra = double(statusKb("VmHWM:") - before) * 1024.0;
    }
    result.seconds = 1e30;
    result.cpu = 1e30;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = cpuSeconds();
        Kept kept = phase.run(file, prepared);
        result.cpu = qMin(result.cpu, cpuSeconds() - cpuStart);
        result.seconds = qMin(result.seconds, timer.nsecsElapsed() / 1e9);
    }
    return result;
}

void printLine(const char *phase, const QString &file, const Result &r)
{
    const double size = double(QFileInfo(file).size());
    std::printf("%-6s %6.1f MB  cpu %7.3f s %7.1f MB/s  clock %7.3f s %7.1f MB/s  peak +%6.1f MB (%.2f x file)\n",
                phase, size / MB, r.cpu, size / MB / r.cpu, r.seconds, size / MB / r.seconds, r.peakExtra / MB,
                r.peakExtra / size);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();

    if (args.size() == 4 && args.at(1) == QLatin1String("--generate"))
        return generateSheetFile(args.at(3), qint64(args.at(2).toDouble() * MB)) ? 0 : 1;

    if (args.size() == 3 && args.at(1) == QLatin1String("--measure")) {
        // Memory freed by one run stays for the next: the timed runs measure the reader,
        // not the kernel handing out fresh pages (the first, untimed run pays for those).
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        mallopt(M_MMAP_THRESHOLD, 1 << 30);
        for (const Phase &phase : phases())
            printLine(phase.name, args.at(2), measure(phase, args.at(2), 3));
        return 0;
    }

    QString dir = QDir::temp().filePath(QStringLiteral("velmara-bench"));
    if (args.size() == 3 && args.at(1) == QLatin1String("--dir"))
        dir = args.at(2);
    QDir().mkpath(dir);

    // Each size in a process of its own, so that one measurement's memory does not
    // blur the next.
    const int sizes[] = {1, 10, 50};
    QMap<QByteArray, QList<double>> cpuSeconds;
    for (int size : sizes) {
        const QString file = QDir(dir).filePath(QStringLiteral("sheet-%1mb.css").arg(size));
        if (QFileInfo(file).size() < qint64(size * MB * 0.99) && !generateSheetFile(file, qint64(size * MB)))
            qFatal("cannot write %s", qPrintable(file));
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(app.applicationFilePath(), {QStringLiteral("--measure"), file});
        if (!child.waitForFinished(-1) || child.exitCode() != 0)
            qFatal("measuring %s failed", qPrintable(file));
        const QByteArray output = child.readAllStandardOutput();
        std::fputs(output.constData(), stdout);
        for (const QByteArray &line : output.split('\n')) {
            const QList<QByteArray> words = line.simplified().split(' ');
            if (words.size() > 5)
                cpuSeconds[words.at(0)] << words.at(4).toDouble();
        }
    }
    for (auto it = cpuSeconds.cbegin(); it != cpuSeconds.cend(); ++it) {
        if (it->size() == 3)
            std::printf("%s: 50 MB takes %.2f x the processor time of 10 MB (target at most 6)\n",
                        it.key().constData(), it->at(2) / it->at(1));
    }
    return 0;
}
