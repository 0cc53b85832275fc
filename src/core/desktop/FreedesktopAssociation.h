#pragma once

#include "core/desktop/FileAssociation.h"

#include <QStringList>

// The association on a freedesktop.org desktop: "open" makes the program the default
// application for the file type in mimeapps.list, "Edit" adds it to the applications
// offered for it; the Send To shortcut is an entry in the per-file menus of Thunar
// (its Send To folder) and Nautilus (its scripts folder). What the program replaces
// is remembered beside its settings and put back when the box is unticked.
class FreedesktopAssociation : public FileAssociation
{
public:
    struct Paths
    {
        QString configHome; // mimeapps.list and the remembered values live here
        QString dataHome;   // applications/, Thunar/sendto/, nautilus/scripts/
        QStringList dataDirs; // where an installed desktop entry may already be
        static Paths fromEnvironment();
    };

    static const QString DesktopId; // "example.ostrand.Velmara.desktop"
    // The name older versions wrote into mimeapps.list and the Send To folder; it is
    // still recognised as ours, and installed as a hidden alias so that it still opens.
    static const QString LegacyDesktopId; // "ostrand-velmara.desktop"

    FreedesktopAssociation(const Paths &paths, const QString &programPath);

    bool IsFileTypeAssociated(const QString &ext, const QString &verb) const override;
    bool AssociateFileType(const QString &ext, const QString &verb, QString *error) override;
    bool UnassociateFileType(const QString &ext, const QString &verb, QString *error) override;
    bool HasSendToShortcut() const override;
    bool SetSendToShortcut(const QString &target, Shortcut action, QString *error) override;

    QString mimeAppsFile() const;
    QString holdFile() const;
    QString userDesktopFile() const;
    QString thunarSendToFile() const;
    QString nautilusScriptFile() const;

    // The program's desktop entry (with the "Edit With Velmara" action).
    static QString desktopEntryText(const QString &programPath);
    // Quotes one argument of a desktop entry's Exec key.
    static QString quoteExecArgument(const QString &argument);

private:
    static QString mimeTypeFor(const QString &ext);
    static QString groupFor(const QString &verb);
    static bool isOurs(const QString &id);
    QString legacyThunarSendToFile() const;
    bool ensureDesktopEntry(QString *error) const;

    Paths m_paths;
    QString m_program;
};
