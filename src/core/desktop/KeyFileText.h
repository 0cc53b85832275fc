#pragma once

#include <QString>
#include <QStringList>

// A freedesktop key file (mimeapps.list, .desktop) edited in place: lines we do not
// touch, comments and unknown groups included, come back exactly as they were.
class KeyFileText
{
public:
    KeyFileText() = default;
    explicit KeyFileText(const QString &text);

    bool hasKey(const QString &group, const QString &key) const;
    QString value(const QString &group, const QString &key) const;
    void setValue(const QString &group, const QString &key, const QString &value);
    void removeKey(const QString &group, const QString &key);
    QString toText() const;

private:
    // Index of the group's header line, or -1.
    int groupLine(const QString &group) const;
    // Index of the key's line within the group, or -1.
    int keyLine(const QString &group, const QString &key) const;

    QStringList m_lines;
};
