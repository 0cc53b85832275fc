#pragma once

#include <QChar>
#include <QString>

// Splits a text into fields at one delimiter character: CountFields remembers the text,
// GetField reads from what was remembered. A value, so two texts can be split at once.
class FieldSplitter
{
public:
    // Occurrences of delimiter in text, plus one; an empty text has one empty field.
    int CountFields(const QString &text, QChar delimiter);
    // Field n (1-based) of the remembered text; n above the count gives the last field,
    // n <= 0 an empty text; with a single field, the whole text whatever n is.
    QString GetField(int n) const;

    int count() const { return m_count; }

private:
    QString m_text;
    QChar m_delimiter;
    int m_count = 1;
};
