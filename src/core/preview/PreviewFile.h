#pragma once

#include <QString>
#include <QStringList>

// The temporary page file the preview shows.
namespace PreviewFile {

// The page text as written: CR LF after every line.
QByteArray pageBytes(const QStringList &lines);

// Replaces the contents of the page file, which this program created for itself. Never
// writes through a symbolic link or into anything but a plain file; false when not written.
bool savePage(const QString &fileName, const QByteArray &bytes);

} // namespace PreviewFile
