#pragma once

#include "core/desktop/FileAssociation.h"

class QSettings;

// The association kept in a registry-shaped store: on Windows the per-user classes
// root opened as native QSettings; any QSettings in tests. Each key's default value is
// the value "Default"; the value replaced by the program is kept in "VLHold".
class RegistryAssociation : public FileAssociation
{
public:
    RegistryAssociation(QSettings &classesRoot, const QString &programPath, const QString &sendToFolder);

    bool IsFileTypeAssociated(const QString &ext, const QString &verb) const override;
    bool AssociateFileType(const QString &ext, const QString &verb, QString *error) override;
    bool UnassociateFileType(const QString &ext, const QString &verb, QString *error) override;
    bool HasSendToShortcut() const override;
    bool SetSendToShortcut(const QString &target, Shortcut action, QString *error) override;

    static QString commandFor(const QString &programPath);

private:
    QString defaultValue(const QString &key) const;
    bool write(const QString &key, const QString &name, const QString &value, QString *error);
    bool holdAndWrite(const QString &key, const QString &value, QString *error);
    bool restore(const QString &key, QString *error, bool *restored = nullptr);
    QString sendToLink() const;

    QSettings &m_root;
    QString m_program;
    QString m_sendTo;
};
