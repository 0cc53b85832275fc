/*
 * Converts an entry between its stored "name=value" text and the line shown in the list. The first
 * "=" is the split, so "a=b=c" has the value "b=c".
 */
#include "core/sheet/PropertyEntry.h"

PropertyEntry PropertyEntry::fromDisplayLine(const QString &line)
{
    const qsizetype colon = line.indexOf(QLatin1String(": "));
    // Without ": " the line is stored unchanged: "color:red" becomes an entry whose name is the
    // whole text.
    if (colon < 0)
        return PropertyEntry(line);
    QString text = line;
    text.replace(colon, 2, QLatin1Char('='));
    return PropertyEntry(text);
}

QString PropertyEntry::name() const
{
    const qsizetype eq = m_text.indexOf(QLatin1Char('='));
    return eq < 0 ? m_text : m_text.left(eq);
}

QString PropertyEntry::value() const
{
    const qsizetype eq = m_text.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : m_text.mid(eq + 1);
}

QString PropertyEntry::displayLine() const
{
    const qsizetype eq = m_text.indexOf(QLatin1Char('='));
    if (eq < 0)
        return m_text;
    return m_text.left(eq) + QLatin1String(": ") + m_text.mid(eq + 1);
}
