#pragma once

#include <QString>

// The program's place in the desktop: the .css association of the "open" and "Edit"
// verbs and the Send To shortcut. The options dialog talks to this interface only;
// the Windows registry and the freedesktop.org files each implement it.
class FileAssociation
{
public:
    enum class Shortcut { Remove, Create };

    virtual ~FileAssociation() = default;

    virtual bool IsFileTypeAssociated(const QString &ext, const QString &verb) const = 0;
    // Both return false and a message in error when a write fails; what was written
    // before the failure stays written.
    virtual bool AssociateFileType(const QString &ext, const QString &verb, QString *error) = 0;
    virtual bool UnassociateFileType(const QString &ext, const QString &verb, QString *error) = 0;

    virtual bool HasSendToShortcut() const = 0;
    virtual bool SetSendToShortcut(const QString &target, Shortcut action, QString *error) = 0;
};
