#pragma once

#include <QByteArray>
#include <QString>

// Writes a file so that it is either wholly replaced or left as it was: the bytes go to a
// temporary file beside the target, which is then renamed over it. A symbolic link stays
// a link and the file it points to is replaced; the file's permissions are kept.
class SafeSave
{
public:
    // Returns false and a message saying why when the file was not replaced.
    static bool writeFile(const QString &path, const QByteArray &bytes, QString *errorMessage);

    // The file a write of path replaces: path itself, or where its links lead.
    static QString resolveTarget(const QString &path);
};
