// Rebuilding the style preview of a large sheet: page text plus the write of the
// temporary file, what one refresh costs the event loop before the browser renders.
#include "core/preview/PreviewBuilder.h"
#include "core/preview/PreviewFile.h"
#include "core/sheet/StyleDocument.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

// Builds the rules directly, without the parser. Rule i takes shape i % 10 and carries its own
// number, so no selector occurs twice: rule 23 is TD.t23 with colour #000017 and a margin of 23px.
StyleSheet generatedSheet(int rules)
{
    // The count must match the i % 10 below. The shapes mix classes, ids, elements, a
    // pseudo-class, descendants, a group and an escaped colon.
    static const char *const shapes[] = {"P.c%1", ".note%1", "#id%1", "TD.t%1", "A.l%1:hover", "UL LI.i%1",
                                         "H1, H2.h%1", "DIV .x%1 P", "IMG.i%1", "my\\:tag%1"};
    StyleSheet sheet;
    sheet.rules.reserve(rules);
    for (int i = 0; i < rules; ++i) {
        const QString selector = QString::fromLatin1(shapes[i % 10]).arg(i);
        sheet.rules << SelectorRule::makeRule(selector,
                                              {PropertyEntry(QStringLiteral("color=#%1").arg(i % 0xFFFFFF, 6, 16, QLatin1Char('0'))),
                                               PropertyEntry(QStringLiteral("font-family=Verdana, sans-serif")),
                                               PropertyEntry(QStringLiteral("margin=0 0 %1px 0").arg(i % 40))});
    }
    return sheet;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    // Each run overwrites this one page; it goes with the temporary directory at the end.
    const QString temp = dir.filePath(QStringLiteral("csstemp1.htm"));

    for (const int rules : {1000, 5000, 20000}) {
        StyleDocument doc;
        doc.replaceSheet(generatedSheet(rules));
        doc.setCurrentRule(rules / 2);
        // Only gives the document a path beside the page; no such file is written.
        doc.setDocumentFileName(dir.filePath(QStringLiteral("site.css")));
        for (const Layout layout : {Layout::SingleLine, Layout::MultiLine}) {
            // Every generated rule has properties, so ignoring empty ones leaves none out.
            const PreviewSettings settings{layout, EmptyRules::Ignore};
            QList<double> build;
            QList<double> total;
            qsizetype bytes = 0;
            // An odd number of runs, so the median is a measured one: index 10 after sorting, with
            // ten on either side.
            for (int run = 0; run < 21; ++run) {
                QElapsedTimer timer;
                timer.start();
                const PreviewBuild page = buildPreview(doc, settings, temp);
                // Read while the timer runs on, so the total below covers the build and the write.
                const double built = timer.nsecsElapsed() / 1e6;
                PreviewFile::savePage(temp, page.bytes);
                total << timer.nsecsElapsed() / 1e6;
                build << built;
                bytes = page.bytes.size();
            }
            // The lists are sorted apart, so the two medians may come from different runs and
            // their difference is only roughly the time of the write.
            std::sort(build.begin(), build.end());
            std::sort(total.begin(), total.end());
            out << rules << " rules, " << (layout == Layout::SingleLine ? "single-line" : "multi-line")
                << ", " << bytes / 1024 << " KiB: build median " << QString::number(build.at(10), 'f', 2)
                << " ms; build + write median " << QString::number(total.at(10), 'f', 2) << " ms, max "
                << QString::number(total.last(), 'f', 2) << " ms\n";
        }
    }
    return 0;
}
