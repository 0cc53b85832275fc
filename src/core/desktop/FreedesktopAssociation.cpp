/*
 * Registers the program with a freedesktop.org desktop by editing text files under the user's
 * configuration and data folders. Associating makes sure a desktop entry exists, saves the old
 * list in the hold file and only then rewrites mimeapps.list; unassociating copies the saved value
 * back. The lists are read afresh on each call, so the object itself carries nothing but the
 * folders and the program path. The Send To shortcut uses files of its own and leaves the
 * association lists alone.
 */
#include "core/desktop/FreedesktopAssociation.h"

#include "core/desktop/KeyFileText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QStandardPaths>

// Serves both as the file name under applications/ and as the id listed in mimeapps.list. Desktops
// find the entry through that match, so the two uses must stay identical.
const QString FreedesktopAssociation::DesktopId = QStringLiteral("example.ostrand.Velmara.desktop");
const QString FreedesktopAssociation::LegacyDesktopId = QStringLiteral("ostrand-velmara.desktop");

namespace {

const QLatin1String DefaultGroup("Default Applications");
const QLatin1String AddedGroup("Added Associations");
const QLatin1String HoldGroup("VLHold");
// Held value meaning "there was no entry": restoring removes ours.
const QLatin1String NothingHeld("-");

// A file that can't be opened reads as empty text, which KeyFileText takes as having no lines, so
// a first run needs no special case.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

bool writeText(const QString &path, const QString &text, QString *error,
               QFileDevice::Permissions extra = {})
{
    // QSaveFile doesn't create folders. If this fails, the open below fails as well and reports
    // it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The text goes to a temporary file that commit() moves into place, so a failed write leaves
    // the previous file whole.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text.toUtf8());
        if (file.commit()) {
            // Added to the permissions the file already has, and only after the commit, when the
            // new file is in place under this path.
            if (extra)
                QFile::setPermissions(path, QFile::permissions(path) | extra);
            return true;
        }
    }
    // Both texts go into one arg() call, so a "%2" inside the path isn't mistaken for a
    // placeholder.
    if (error)
        *error = QCoreApplication::translate("FileAssociation", "Could not write %1: %2").arg(path, file.errorString());
    return false;
}

bool removeFile(const QString &path, QString *error)
{
    // exists() follows links and reports a dangling one as absent, hence the second test. A file
    // that is already gone counts as removed, so removal can be repeated.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return true;
    if (QFile::remove(path))
        return true;
    if (error)
        *error = QCoreApplication::translate("FileAssociation", "Could not remove %1").arg(path);
    return false;
}

QStringList ids(const QString &list)
{
    // Lists end in a semicolon: "a.desktop;" must give one id, not a second empty one.
    return list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// Quoting for a POSIX shell word.
QString shellQuote(const QString &text)
{
    // A single-quoted shell word can't contain a single quote, so each one closes the word, adds
    // an escaped quote and reopens it: it's becomes 'it'\''s'.
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

FreedesktopAssociation::Paths FreedesktopAssociation::Paths::fromEnvironment()
{
    Paths p;
    p.configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    p.dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    p.dataDirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // The standard locations include the writable one, which ensureDesktopEntry already checks
    // through userDesktopFile.
    p.dataDirs.removeAll(p.dataHome);
    return p;
}

FreedesktopAssociation::FreedesktopAssociation(const Paths &paths, const QString &programPath)
    : m_paths(paths), m_program(programPath)
{
}

QString FreedesktopAssociation::mimeAppsFile() const
{
    return m_paths.configHome + QLatin1String("/mimeapps.list");
}

QString FreedesktopAssociation::holdFile() const
{
    return m_paths.configHome + QLatin1String("/Ostrand/Velmara-associations.list");
}

QString FreedesktopAssociation::userDesktopFile() const
{
    return m_paths.dataHome + QLatin1String("/applications/") + DesktopId;
}

QString FreedesktopAssociation::thunarSendToFile() const
{
    return m_paths.dataHome + QLatin1String("/Thunar/sendto/") + DesktopId;
}

QString FreedesktopAssociation::legacyThunarSendToFile() const
{
    return m_paths.dataHome + QLatin1String("/Thunar/sendto/") + LegacyDesktopId;
}

QString FreedesktopAssociation::nautilusScriptFile() const
{
    return m_paths.dataHome + QLatin1String("/nautilus/scripts/Ostrand Velmara");
}

QString FreedesktopAssociation::mimeTypeFor(const QString &ext)
{
    // The one type the program edits needs no MIME database on the machine.
    if (ext.compare(QLatin1String(".css"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("text/css");
    // The database matches file names, so ".scss" is looked up as "x.scss". MatchExtension goes by
    // the name alone, so no such file has to exist.
    const QString name = QStringLiteral("x") + ext;
    return QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name();
}

QString FreedesktopAssociation::groupFor(const QString &verb)
{
    // Every verb other than "open" lands in the added associations, which offer the program
    // without making it the default.
    return verb == QLatin1String("open") ? QString(DefaultGroup) : QString(AddedGroup);
}

bool FreedesktopAssociation::isOurs(const QString &id)
{
    return id == DesktopId || id == LegacyDesktopId;
}

QString FreedesktopAssociation::quoteExecArgument(const QString &argument)
{
    // Characters that force quoting in an Exec key. An empty argument is quoted as well, since it
    // would otherwise disappear from the command line.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = argument.isEmpty();
    for (QChar c : argument)
        needsQuotes = needsQuotes || reserved.contains(c);
    if (!needsQuotes)
        return argument;
    QString quoted;
    for (QChar c : argument) {
        // These four keep a special meaning even inside double quotes: /opt/a$b becomes
        // "/opt/a\$b".
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString FreedesktopAssociation::desktopEntryText(const QString &programPath)
{
    // Key-file strings escape backslashes once more on top of the Exec quoting.
    QString exec = quoteExecArgument(programPath);
    // A reader undoes the string escape first and the Exec quoting second, so this must be applied
    // last: "/opt/a\$b" becomes "/opt/a\\$b".
    exec.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    // arg() fills %1 in both Exec lines and leaves %f alone, because its placeholders are numeric.
    // The desktop later replaces %f with a single file.
    return QStringLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Ostrand Velmara\n"
               "GenericName=Style Sheet Editor\n"
               "Comment=Edit CSS style sheets with a live preview\n"
               "Exec=%1 %f\n"
               "Icon=example.ostrand.Velmara\n"
               "Terminal=false\n"
               "MimeType=text/css;\n"
               "Categories=Development;WebDevelopment;\n"
               "Actions=Edit;\n"
               "\n"
               "[Desktop Action Edit]\n"
               "Name=Edit With Velmara\n"
               "Exec=%1 %f\n")
        .arg(exec);
}

bool FreedesktopAssociation::ensureDesktopEntry(QString *error) const
{
    // An entry found here or in one of the data folders is kept as it stands, even if it names
    // another program path. Ours is written only when none exists.
    if (QFileInfo::exists(userDesktopFile()))
        return true;
    for (const QString &dir : m_paths.dataDirs) {
        if (QFileInfo::exists(dir + QLatin1String("/applications/") + DesktopId))
            return true;
    }
    return writeText(userDesktopFile(), desktopEntryText(m_program), error);
}

bool FreedesktopAssociation::IsFileTypeAssociated(const QString &ext, const QString &verb) const
{
    const KeyFileText apps(readText(mimeAppsFile()));
    const QStringList listed = ids(apps.value(groupFor(verb), mimeTypeFor(ext)));
    // The first id is the default, so only that place counts for "open". With "other.desktop"
    // listed ahead of our id, "open" is false while "Edit" would be true.
    if (verb == QLatin1String("open"))
        return !listed.isEmpty() && isOurs(listed.first());
    return listed.contains(DesktopId) || listed.contains(LegacyDesktopId);
}

bool FreedesktopAssociation::AssociateFileType(const QString &ext, const QString &verb, QString *error)
{
    // Comes first because an id in mimeapps.list means nothing to a desktop that can't find the
    // matching entry.
    if (!ensureDesktopEntry(error))
        return false;
    const QString mime = mimeTypeFor(ext);
    const QString group = groupFor(verb);
    KeyFileText apps(readText(mimeAppsFile()));
    const QString old = apps.value(group, mime);
    QStringList listed = ids(old);
    // Leaving before the hold file is touched matters: otherwise our own list would be saved as
    // the old value, and undoing would bring it straight back. The legacy id counts as associated
    // too.
    if (IsFileTypeAssociated(ext, verb))
        return true;

    KeyFileText hold(readText(holdFile()));
    // The key joins group and type, as in "Default Applications/text/css", so "open" and "Edit"
    // are remembered separately. hasKey tells an empty entry, held as empty text, from a missing
    // one, held as "-".
    hold.setValue(HoldGroup, group + QLatin1Char('/') + mime,
                  apps.hasKey(group, mime) ? old : QString(NothingHeld));
    // The old value must be on disk before the list changes. If this write fails, mimeapps.list is
    // still untouched.
    if (!writeText(holdFile(), hold.toText(), error))
        return false;

    // Dropping both ids before prepending leaves ours in the list once, and the other programs
    // follow in their old order: "a.desktop;b.desktop;" becomes our id, then a.desktop, then
    // b.desktop.
    listed.removeAll(DesktopId);
    listed.removeAll(LegacyDesktopId);
    listed.prepend(DesktopId);
    apps.setValue(group, mime, listed.join(QLatin1Char(';')) + QLatin1Char(';'));
    return writeText(mimeAppsFile(), apps.toText(), error);
}

bool FreedesktopAssociation::UnassociateFileType(const QString &ext, const QString &verb, QString *error)
{
    const QString mime = mimeTypeFor(ext);
    const QString group = groupFor(verb);
    const KeyFileText hold(readText(holdFile()));
    const QString holdKey = group + QLatin1Char('/') + mime;
    // Nothing was remembered for this verb and type, so there is nothing to put back; the list
    // stays as it is and the call succeeds.
    if (!hold.hasKey(HoldGroup, holdKey))
        return true;
    KeyFileText apps(readText(mimeAppsFile()));
    const QString held = hold.value(HoldGroup, holdKey);
    if (held == NothingHeld)
        apps.removeKey(group, mime);
    else
        apps.setValue(group, mime, held);
    return writeText(mimeAppsFile(), apps.toText(), error);
}

bool FreedesktopAssociation::HasSendToShortcut() const
{
    return QFileInfo::exists(thunarSendToFile()) || QFileInfo::exists(legacyThunarSendToFile())
        || QFileInfo::exists(nautilusScriptFile());
}

bool FreedesktopAssociation::SetSendToShortcut(const QString &target, Shortcut action, QString *error)
{
    // Files that don't exist pass as removed. The first one that can't be removed ends the chain,
    // and those after it stay.
    if (action == Shortcut::Remove)
        return removeFile(thunarSendToFile(), error) && removeFile(legacyThunarSendToFile(), error)
            && removeFile(nautilusScriptFile(), error);

    // Quoted and escaped as in desktopEntryText, because this is an Exec key as well. The script
    // below is read by a shell instead and needs shellQuote.
    QString exec = quoteExecArgument(target);
    exec.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Ostrand Velmara\n"
                                         "Exec=%1 %F\n"
                                         "Icon=example.ostrand.Velmara\n"
                                         "MimeType=text/css;\n")
                              .arg(exec);
    // Nautilus hands the selected files to a script as its arguments.
    const QString script = QStringLiteral("#!/bin/sh\nexec %1 \"$@\"\n").arg(shellQuote(target));
    // The script is written only once the Thunar entry has succeeded. It needs the execute bits
    // because Nautilus runs it as a program.
    return writeText(thunarSendToFile(), entry, error)
        && writeText(nautilusScriptFile(), script, error,
                     QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther);
}
