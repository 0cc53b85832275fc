// Cost of building the colour palette and the custom-property index of a 50,000-rule
// sheet (target under 100 ms for both), and of replacing a colour used 10,000 times
// everywhere as one step (target under 200 ms).
// Run: ./bench_palette [rules] [rounds]
#include "core/palette/ColorPalette.h"
#include "core/palette/CustomPropertyIndex.h"
#include "core/palette/SheetIndexes.h"
#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleTextParser.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Framework-like rules (a framework's 13,000 rules use about 2,000 colours): hex in several spellings, names, rgba() over custom properties,
// var() with fallbacks, addresses and strings that hold no colour, and media blocks.
QString sheetText(int rules)
{
    QString text;
    text.reserve(rules * 260);
    text += QStringLiteral(":root {");
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral(" --c%1: #%2; --c%1-rgb: %3, %4, %5;")
                    .arg(i)
                    .arg((i * 2654435761u) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                    .arg(i % 256)
                    .arg((i * 7) % 256)
                    .arg((i * 13) % 256);
    text += QStringLiteral(" }\n");
    for (int i = 1; i < rules; ++i) {
        if (i % 500 == 0) {
            text += QStringLiteral("@media (min-width: %1px) { .m%1 { color: #%2; margin: var(--gap, 4px) } }\n")
                        .arg(i)
                        .arg(i % 0xFFF, 3, 16, QLatin1Char('0'));
            continue;
        }
        // Every fifth rule uses the one blue, in one of its spellings.
        const QString blue = i % 15 == 0 ? QStringLiteral("#0D6EFD") : QStringLiteral("#0d6efd");
        text += QStringLiteral(".r%1 a:hover, #id%1 > p { color: %2; background-color: var(--c%3, #fff); "
                               "border: 1px solid rgba(var(--c%3-rgb), .5); font-family: Arial, \"Red Hat\"; "
                               "background-image: url(img/%1.png); box-shadow: 0 0 2px %4; content: \"#%1\" }\n")
                    .arg(i)
                    .arg(i % 5 == 0 ? blue : QStringLiteral("#%1").arg((i % 2000) * 8377, 6, 16, QLatin1Char('0')))
                    .arg(i % 200)
                    .arg(i % 3 == 0 ? QStringLiteral("black") : QStringLiteral("rgb(0 0 0 / 25%)"));
    }
    return text;
}

// Processor time of this thread: on a machine shared with other work the wall clock
// also counts the time others ran.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rules = argc > 1 ? QByteArray(argv[1]).toInt() : 50000;
    const int rounds = argc > 2 ? QByteArray(argv[2]).toInt() : 7;

    const StyleSheet sheet = ParseStyleText(sheetText(rules));
    std::vector<double> paletteMs, indexMs, bothMs, paletteCpu, indexCpu, bothCpu;
    int colours = 0;
    int properties = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        double cpuStart = cpuMs();
        timer.start();
        const ColorPalette palette = ColorPalette::build(sheet);
        paletteMs.push_back(timer.nsecsElapsed() / 1e6);
        paletteCpu.push_back(cpuMs() - cpuStart);

        cpuStart = cpuMs();
        timer.restart();
        const CustomPropertyIndex index = CustomPropertyIndex::build(sheet);
        indexMs.push_back(timer.nsecsElapsed() / 1e6);
        indexCpu.push_back(cpuMs() - cpuStart);

        // What the panel builds: both in one pass.
        cpuStart = cpuMs();
        timer.restart();
        const SheetIndexes both = SheetIndexes::build(sheet);
        bothMs.push_back(timer.nsecsElapsed() / 1e6);
        bothCpu.push_back(cpuMs() - cpuStart);
        colours = both.palette.size();
        properties = int(both.customProperties.properties().size());
        if (colours != palette.size() || properties != int(index.properties().size()))
            std::printf("the one-pass build disagrees\n");
    }
    std::printf("sheet: %lld items, %d colours, %d custom properties\n", qlonglong(sheet.rules.size()), colours,
                properties);
    std::printf("palette: median %.1f ms wall, %.1f ms processor\n", median(paletteMs), median(paletteCpu));
    std::printf("custom-property index: median %.1f ms wall, %.1f ms processor\n", median(indexMs),
                median(indexCpu));
    std::printf("both in one pass: median %.1f ms wall, %.1f ms processor (target under 100 ms)\n", median(bothMs),
                median(bothCpu));

    std::vector<double> replaceMs, replaceCpu;
    int places = 0;
    const ColorKey blue = ColorKey::of(rgbColor(0x0d, 0x6e, 0xfd), 1.0);
    for (int round = 0; round < qMax(1, rounds / 2); ++round) {
        StyleDocument document;
        document.replaceSheet(sheet);
        document.setCurrentRule(5);
        QElapsedTimer timer;
        const double cpuStart = cpuMs();
        timer.start();
        places = replaceColor(document, blue, rgbColor(0x0a, 0x58, 0xca), 1.0);
        replaceMs.push_back(timer.nsecsElapsed() / 1e6);
        replaceCpu.push_back(cpuMs() - cpuStart);
    }
    std::printf("replace a colour used %d times: median %.1f ms wall, %.1f ms processor (target under 200 ms)\n",
                places, median(replaceMs), median(replaceCpu));
    return 0;
}
