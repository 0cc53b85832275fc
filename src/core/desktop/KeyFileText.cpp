/*
 * Holds a key file as a plain list of lines and searches that list anew for every question, so
 * there is no index to keep in step. Lookups and edits both find their place through groupLine and
 * keyLine. An edit touches the line of one key, adding the group's header if it is absent, and
 * toText joins the lines again for writing.
 */
#include "core/desktop/KeyFileText.h"

namespace {

bool isGroupHeader(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'));
}

// The key of a "key=value" line, or an empty text for comments and blanks.
QString keyOf(const QString &line)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char('#')))
        return QString();
    // The first "=" ends the key, so a value may contain more of them. A line without one has no
    // key, just like a comment.
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : t.left(eq).trimmed();
}

} // namespace

KeyFileText::KeyFileText(const QString &text)
{
    if (text.isEmpty())
        return;
    // A closing newline leaves an empty last part: "a=1\n" splits into "a=1" and "". Dropping it
    // stops the file from growing by a line each time toText adds the newline back.
    m_lines = text.split(QLatin1Char('\n'));
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

int KeyFileText::groupLine(const QString &group) const
{
    const QString header = QLatin1Char('[') + group + QLatin1Char(']');
    // If a header appears twice, only the first group is found.
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines.at(i).trimmed() == header)
            return i;
    }
    return -1;
}

int KeyFileText::keyLine(const QString &group, const QString &key) const
{
    const int header = groupLine(group);
    if (header < 0)
        return -1;
    // Stopping at the next header keeps a key of the same name in a later group from matching.
    for (int i = header + 1; i < m_lines.size() && !isGroupHeader(m_lines.at(i)); ++i) {
        if (keyOf(m_lines.at(i)) == key)
            return i;
    }
    return -1;
}

bool KeyFileText::hasKey(const QString &group, const QString &key) const
{
    return keyLine(group, key) >= 0;
}

QString KeyFileText::value(const QString &group, const QString &key) const
{
    // A missing key and an empty value both come back as empty text; hasKey tells them apart.
    const int line = keyLine(group, key);
    if (line < 0)
        return QString();
    const QString &text = m_lines.at(line);
    return text.mid(text.indexOf(QLatin1Char('=')) + 1).trimmed();
}

void KeyFileText::setValue(const QString &group, const QString &key, const QString &value)
{
    const QString newLine = key + QLatin1Char('=') + value;
    const int line = keyLine(group, key);
    if (line >= 0) {
        m_lines[line] = newLine;
        return;
    }
    int header = groupLine(group);
    if (header < 0) {
        // Sets a new group off with a blank line, unless the file is empty or already ends in one.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines << QString();
        m_lines << QLatin1Char('[') + group + QLatin1Char(']');
        header = int(m_lines.size()) - 1;
    }
    // After the group's last key, before any blank lines that separate groups.
    int insertAt = header + 1;
    // With the header at 0, keys at 1 and 2, a blank at 3 and the next header at 4, insertAt ends
    // at 3, so the new key goes in ahead of the blank. Comment lines count as content.
    for (int i = header + 1; i < m_lines.size() && !isGroupHeader(m_lines.at(i)); ++i) {
        if (!m_lines.at(i).trimmed().isEmpty())
            insertAt = i + 1;
    }
    m_lines.insert(insertAt, newLine);
}

void KeyFileText::removeKey(const QString &group, const QString &key)
{
    const int line = keyLine(group, key);
    if (line >= 0)
        m_lines.removeAt(line);
}

QString KeyFileText::toText() const
{
    QString text = m_lines.join(QLatin1Char('\n'));
    if (!m_lines.isEmpty())
        text += QLatin1Char('\n');
    return text;
}
