#pragma once

#include <QString>

// One property of a rule, held as the text name + "=" + value.
class PropertyEntry
{
public:
    PropertyEntry() = default;
    explicit PropertyEntry(const QString &text) : m_text(text) {}
    static PropertyEntry fromNameValue(const QString &name, const QString &value)
    {
        return PropertyEntry(name + QLatin1Char('=') + value);
    }
    // The property list shows name + ": " + value; only the first ": " marks the split.
    static PropertyEntry fromDisplayLine(const QString &line);

    const QString &text() const { return m_text; }
    QString name() const;
    QString value() const;
    QString displayLine() const;

    bool operator==(const PropertyEntry &other) const { return m_text == other.m_text; }
    bool operator!=(const PropertyEntry &other) const { return m_text != other.m_text; }

private:
    QString m_text;
};
