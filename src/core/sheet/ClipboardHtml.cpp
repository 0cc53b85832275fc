/*
 * Wraps the written style sheet in a STYLE element for the clipboard, and supplies the message for
 * when there is nothing to copy.
 */
#include "core/sheet/ClipboardHtml.h"

#include "core/sheet/StyleWriter.h"

#include <QCoreApplication>

QString nothingToCopyMessage()
{
    return QString(4, QLatin1Char(' ')) + QCoreApplication::translate("StyleWriter", "There is nothing to copy!")
        + QString(20, QLatin1Char(' '));
}

std::optional<QString> htmlClipboardText(const StyleSheet &sheet, Layout layout,
                                         EmptyRules emptyRules)
{
    if (sheet.rules.isEmpty())
        return std::nullopt;
    QStringList lines = WriteStyleSheet(sheet, -1, layout, emptyRules, WritePurpose::File);
    // A sheet with rules can still produce no text, so the result is tested before the wrapper
    // lines would make it non-empty.
    if (joinLines(lines).isEmpty())
        return std::nullopt;
    lines.prepend(QStringLiteral("<!--"));
    lines.prepend(QStringLiteral("<STYLE TYPE=\"TEXT/CSS\">"));
    lines.append(QStringLiteral("-->"));
    lines.append(QStringLiteral("</STYLE>"));
    return joinLines(lines);
}
