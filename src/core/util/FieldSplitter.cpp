#include "core/util/FieldSplitter.h"

int FieldSplitter::CountFields(const QString &text, QChar delimiter)
{
    m_text = text;
    m_delimiter = delimiter;
    m_count = int(text.count(delimiter)) + 1;
    return m_count;
}

QString FieldSplitter::GetField(int n) const
{
    if (m_count == 1)
        return m_text;
    if (n <= 0)
        return QString();
    qsizetype from = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype at = m_text.indexOf(m_delimiter, from);
        if (at < 0)
            break;
        from = at + 1;
    }
    // from now starts field n, or the last field when n is past the count
    const qsizetype end = m_text.indexOf(m_delimiter, from);
    return end < 0 ? m_text.mid(from) : m_text.mid(from, end - from);
}
