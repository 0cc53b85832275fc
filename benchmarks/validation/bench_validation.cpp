// Validates generated sheets of about 1 and 10 MB and prints the rate in MB/s.
#include "sheet/StyleSheet.h"
#include "validation/CSSValidate.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>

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
const char *const kSelectors[] = {"p", ".note", "A.Hover", "#1box", "div.col5 span", ".5col"};

struct GeneratedSheet
{
    StyleSheet sheet;
    qint64 bytes = 0; // size of the sheet as written one rule per line
};

GeneratedSheet generate(qint64 targetBytes)
{
    GeneratedSheet g;
    const int entryKinds = int(std::size(kEntries));
    int next = 0;
    for (int r = 0; g.bytes < targetBytes; ++r) {
        SelectorRule rule =
            SelectorRule::makeRule(QString::fromLatin1(kSelectors[r % std::size(kSelectors)])
                                   + QString::number(r));
        g.bytes += rule.selector.size() + 5; // " { " ... "}\r\n"
        for (int e = 0; e < 6; ++e) {
            rule.entries.append(PropertyEntry(QString::fromLatin1(kEntries[next++ % entryKinds])));
            g.bytes += rule.entries.last().text().size() + 3; // ": " and ";"
        }
        g.sheet.rules.append(rule);
    }
    return g;
}

} // namespace

int main()
{
    QTextStream out(stdout);
    for (const qint64 megabytes : {1, 10}) {
        const GeneratedSheet g = generate(megabytes * 1024 * 1024);
        qint64 bestNs = std::numeric_limits<qint64>::max();
        qsizetype findings = 0;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer timer;
            timer.start();
            const ValidationFindings result = RunValidation(g.sheet);
            bestNs = std::min(bestNs, timer.nsecsElapsed());
            findings = result.size();
        }
        const double mb = double(g.bytes) / (1024.0 * 1024.0);
        out << QStringLiteral("validate %1 MB (%2 rules, %3 findings): %4 ms, %5 MB/s")
                   .arg(mb, 0, 'f', 1)
                   .arg(g.sheet.rules.size())
                   .arg(findings)
                   .arg(double(bestNs) / 1e6, 0, 'f', 1)
                   .arg(mb / (double(bestNs) / 1e9), 0, 'f', 1)
            << Qt::endl;
    }
    return 0;
}
