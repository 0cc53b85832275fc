#include "core/preview/WebPagePreview.h"

#include "core/sheet/StyleWriter.h"
#include "core/util/AsciiText.h"

#include <QDir>
#include <QUrl>

namespace {

const QLatin1String CrLf("\r\n");

// ASCII letters only fold: the page may hold any text, and only the tag names matter.
bool matchesAt(const QString &text, qsizetype pos, QLatin1String lowerPattern)
{
    if (pos < 0 || pos + lowerPattern.size() > text.size())
        return false;
    for (qsizetype i = 0; i < lowerPattern.size(); ++i) {
        const char16_t c = AsciiText::toLower(text.at(pos + i).unicode());
        if (c != char16_t(uchar(lowerPattern.at(i).toLatin1())))
            return false;
    }
    return true;
}

qsizetype indexOfAscii(const QString &text, QLatin1String lowerPattern, qsizetype from)
{
    const qsizetype last = text.size() - lowerPattern.size();
    for (qsizetype pos = from; pos <= last; ++pos) {
        if (matchesAt(text, pos, lowerPattern))
            return pos;
    }
    return -1;
}

QString baseLine(const QString &folder)
{
    QString path = QDir::fromNativeSeparators(folder);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    // Percent-encoding keeps a quote, "#" or "?" in a folder name from ending the
    // attribute or the address early.
    QString url = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    url.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    return QLatin1String("<BASE HREF=\"") + url + QLatin1String("\">");
}

} // namespace

// Deleting a match only joins the text before it (which holds no "<style") to the rest,
// so a new match can only begin in the last few characters kept; one forward pass that
// re-checks the end of what it kept finds the same matches as searching again from 1.
QString removeStyleElements(const QString &text)
{
    const QLatin1String open("<style");
    const QLatin1String close("</style>");
    QString kept;
    kept.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        kept += text.at(i++);
        if (!matchesAt(kept, kept.size() - open.size(), open))
            continue;
        const qsizetype end = indexOfAscii(text, close, i);
        if (end < 0) {
            kept += QStringView(text).mid(i);
            break;
        }
        kept.chop(open.size());
        i = end + close.size();
    }
    return kept;
}

QString WritePreviewPage(const StyleSheet &sheet, const QString &pageText,
                         const QString &pageFolder)
{
    QStringList style;
    style.reserve(sheet.rules.size() + 2);
    style.append(QStringLiteral("<style type=\"text/css\">"));
    style += WriteStyleSheet(sheet, -1, Layout::SingleLine, EmptyRules::Ignore, WritePurpose::File);
    style.append(QStringLiteral("</style>"));
    const QString styleText = joinLines(style) + CrLf;

    const QString page = removeStyleElements(joinLines(splitLines(pageText)));
    QString result = baseLine(pageFolder) + CrLf + page;
    const qsizetype head = indexOfAscii(result, QLatin1String("</head>"), 0);
    if (head >= 0) {
        result.insert(head, styleText);
    } else {
        // Inserted as one more line after the base line, so it gets its own line break.
        result.insert(result.indexOf(CrLf) + 2, styleText + CrLf);
    }
    return result;
}
