/*
 * Writes a sample style sheet by going round a fixed list of rule templates and putting a running
 * number into each. One chunk is always prepared ahead: the heading first, then rule after rule,
 * and a chunk is written only if the total stays below the requested size. Nothing random enters,
 * so the same size gives the same bytes.
 */
#include "SheetGenerator.h"

#include <QFile>

namespace {

// %1 is a running number, so that no two rules are the same.
const char *const RuleTemplates[] = {
    ".btn-%1 {\n  display: inline-block;\n  padding: 0.375rem 0.75rem;\n  font-size: 1rem;\n"
    "  line-height: 1.5;\n  color: var(--app-btn-color, #212529);\n  border: 1px solid transparent;\n"
    "  transition: color .15s ease-in-out, background-color .15s ease-in-out, border-color .15s ease-in-out;\n}\n",
    ".nav-%1 .nav-link:hover,\n.nav-%1 .nav-link:focus {\n  color: #0a58ca;\n  text-decoration: none;\n}\n",
    "/* Component %1: cards */\n.card-%1 > .card-header + .list-group {\n  border-top: 0;\n  margin-bottom: -1px;\n}\n",
    ".form-select-%1 {\n  background-image: url(\"data:image/svg+xml,%3csvg xmlns='http://www.w3.org/2000/svg' "
    "viewBox='0 0 16 16'%3e%3cpath fill='none' stroke='%23343a40' d='m2 5 6 6 6-6'/%3e%3c/svg%3e\");\n"
    "  background-repeat: no-repeat;\n  background-position: right 0.75rem center;\n}\n",
    ".icon-%1::before {\n  content: \"\\f1%1\";\n  font-family: \"Icons\", sans-serif;\n}\n",
    ":root {\n  --app-space-%1: calc(1rem * %1 / 10);\n  --app-shadow-%1: 0 0.5rem 1rem rgba(0, 0, 0, 0.15);\n}\n",
    ".ui-menu-%1 .ui-menu-item {\n  list-style-image: url(\"data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7\");\n"
    "  margin: 0;\n  cursor: pointer;\n}\n",
    "@media (min-width: 768px) {\n  .col-md-%1 {\n    flex: 0 0 auto;\n    width: 50%;\n  }\n"
    "  .offset-md-%1 {\n    margin-left: 8.33333333%;\n  }\n}\n",
    ".table-%1 > :not(caption) > * > * {\n  padding: 0.5rem 0.5rem;\n  background-color: var(--app-table-bg);\n"
    "  box-shadow: inset 0 0 0 9999px var(--app-table-accent-bg);\n}\n",
    ".grid-%1 {\n  display: grid;\n  grid-template-columns: repeat(auto-fill, minmax(12rem, 1fr));\n"
    "  gap: var(--app-gap, 1rem) !important;\n}\n",
};
// Taken from the array itself, so a template can be added without touching the loop.
constexpr int TemplateCount = int(sizeof(RuleTemplates) / sizeof(RuleTemplates[0]));

} // namespace

bool generateSheetFile(const QString &path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray chunk = "@charset \"UTF-8\";\n/*! generated sample sheet */\n";
    qint64 written = 0;
    // The chunk that would reach the limit is dropped whole, so the file ends after a complete
    // rule and a little short of the size. The heading has 48 bytes, so a request for 48 or fewer
    // leaves an empty file and still returns true.
    for (int n = 0; written + chunk.size() < bytes; ++n) {
        written += chunk.size();
        if (file.write(chunk) != chunk.size())
            return false;
        // A plain byte replacement leaves other percent signs, such as those in "%3csvg" or "50%",
        // as they are. With ten templates, n = 13 takes the one at index 3 and gives
        // ".form-select-13".
        chunk = QByteArray(RuleTemplates[n % TemplateCount]).replace("%1", QByteArray::number(n));
    }
    return file.error() == QFileDevice::NoError;
}
