/*
 * Reads and writes the shell's file associations through a QSettings handed in by the caller. An
 * extension's default value names a file type, and the commands, caption and icon sit under that
 * type's key. Before a value is replaced it is copied to a second name in the same key, from which
 * unassociating copies it back. Each value is written out on its own, so a failure stops the
 * sequence there and leaves the earlier writes in place.
 */
#include "core/desktop/RegistryAssociation.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>

namespace {
// In Qt's native registry format this name addresses a key's unnamed default value, which is where
// the shell looks for commands and icons.
const QLatin1String DefaultName("Default");
const QLatin1String HoldName("VLHold");
}

// The settings object is held by reference, so the caller must keep it alive for as long as this
// one is used.
RegistryAssociation::RegistryAssociation(QSettings &classesRoot, const QString &programPath,
                                         const QString &sendToFolder)
    : m_root(classesRoot), m_program(programPath), m_sendTo(sendToFolder)
{
}

QString RegistryAssociation::commandFor(const QString &programPath)
{
    // Both parts are quoted so that paths with blanks stay whole: C:\My Apps\v.exe gives "C:\My
    // Apps\v.exe" "%1". The shell puts the file in place of %1.
    return QLatin1Char('"') + programPath + QLatin1String("\" \"%1\"");
}

QString RegistryAssociation::defaultValue(const QString &key) const
{
    return m_root.value(key + QLatin1Char('/') + DefaultName).toString();
}

bool RegistryAssociation::write(const QString &key, const QString &name, const QString &value,
                                QString *error)
{
    m_root.setValue(key + QLatin1Char('/') + name, value);
    // setValue may only cache the value, so the sync has to come before the status is read; a
    // failure would otherwise surface after success was reported.
    m_root.sync();
    if (m_root.status() == QSettings::NoError)
        return true;
    if (error)
        *error = QCoreApplication::translate("FileAssociation", "Failed to set data for '%1'").arg(name == DefaultName ? QString() : name);
    return false;
}

bool RegistryAssociation::holdAndWrite(const QString &key, const QString &value, QString *error)
{
    const QString old = defaultValue(key);
    // The old value is saved before it is overwritten, and a failed save leaves it untouched. An
    // empty one isn't saved.
    if (!old.isEmpty() && !write(key, HoldName, old, error))
        return false;
    return write(key, DefaultName, value, error);
}

bool RegistryAssociation::restore(const QString &key, QString *error, bool *restored)
{
    const QString holdKey = key + QLatin1Char('/') + HoldName;
    // Cleared first so that the optional output has a definite value on every way out.
    if (restored)
        *restored = false;
    // No saved value means there is nothing to put back, which counts as success with restored
    // left false.
    if (!m_root.contains(holdKey))
        return true;
    if (!write(key, DefaultName, m_root.value(holdKey).toString(), error))
        return false;
    if (restored)
        *restored = true;
    return true;
}

bool RegistryAssociation::IsFileTypeAssociated(const QString &ext, const QString &verb) const
{
    // Two steps: the default value of ".css" might be "cssfile", and the command is then read from
    // "cssfile/shell/open/command".
    const QString type = defaultValue(ext);
    if (type.isEmpty())
        return false;
    const QString command = defaultValue(type + QLatin1String("/shell/") + verb + QLatin1String("/command"));
    // Windows paths ignore case, and the command holds quotes and an argument besides the path,
    // hence a lower-case search rather than a comparison.
    return command.toLower().contains(m_program.toLower());
}

bool RegistryAssociation::AssociateFileType(const QString &ext, const QString &verb, QString *error)
{
    QString type = defaultValue(ext);
    if (type.isEmpty()) {
        // mid(1) drops the leading dot, so ".css" without a type gets "cssfile".
        type = ext.mid(1) + QLatin1String("file");
        if (!write(ext, DefaultName, type, error))
            return false;
    }
    // "open" also sets the type's icon and makes itself the default verb, while "Edit" sets its
    // menu caption. Any other verb gets only a command.
    if (verb == QLatin1String("open")) {
        if (!holdAndWrite(type + QLatin1String("/DefaultIcon"), m_program + QLatin1String(",2"), error)
            || !holdAndWrite(type + QLatin1String("/shell"), QStringLiteral("open"), error))
            return false;
    } else if (verb == QLatin1String("Edit")) {
        if (!holdAndWrite(type + QLatin1String("/shell/Edit"), QStringLiteral("Edit With Velmara"), error))
            return false;
    }
    const QString commandKey = type + QLatin1String("/shell/") + verb + QLatin1String("/command");
    // When the command already names this program, returning here keeps our own command from being
    // saved over the remembered one.
    if (defaultValue(commandKey).toLower().contains(m_program.toLower()))
        return true;
    return holdAndWrite(commandKey, commandFor(m_program), error);
}

bool RegistryAssociation::UnassociateFileType(const QString &ext, const QString &verb, QString *error)
{
    const QString type = defaultValue(ext);
    if (type.isEmpty())
        return true;
    if (!restore(type + QLatin1String("/shell"), error))
        return false;
    if (verb == QLatin1String("Edit") && !restore(type + QLatin1String("/shell/Edit"), error))
        return false;
    // The command is restored for whichever verb is given; the caption and the icon belong to one
    // verb each and are restored only for that one.
    if (!restore(type + QLatin1String("/shell/") + verb + QLatin1String("/command"), error))
        return false;
    if (verb == QLatin1String("open") && !restore(type + QLatin1String("/DefaultIcon"), error))
        return false;
    return true;
}

QString RegistryAssociation::sendToLink() const
{
    // On Windows QFile::link creates a shell shortcut, and its name has to end in .lnk.
    return m_sendTo + QLatin1String("/Ostrand Velmara.lnk");
}

bool RegistryAssociation::HasSendToShortcut() const
{
    return QFile::exists(sendToLink());
}

bool RegistryAssociation::SetSendToShortcut(const QString &target, Shortcut action, QString *error)
{
    if (action == Shortcut::Remove) {
        // A link that is already gone counts as removed, so removal can be repeated.
        if (QFile::exists(sendToLink()) && !QFile::remove(sendToLink())) {
            if (error)
                *error = QCoreApplication::translate("FileAssociation", "Could not remove %1").arg(sendToLink());
            return false;
        }
        return true;
    }
    // QFile::link doesn't replace an existing file, so an old link has to go first. If it can't be
    // removed, the link call below fails and reports the error.
    QFile::remove(sendToLink());
    // A file link is what the shell's Send To menu lists as a program.
    if (!QFile::link(target, sendToLink())) {
        if (error)
            *error = QCoreApplication::translate("FileAssociation", "Could not create %1").arg(sendToLink());
        return false;
    }
    return true;
}
