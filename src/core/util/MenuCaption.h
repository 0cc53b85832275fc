#pragma once

#include <QString>

// How a file's path stands in a menu caption and comes back from one.

// "&" <-> "&&", so that a menu shows the name's ampersands rather than taking them as
// mnemonics.
QString EscapeAmpersands(const QString &text);
QString UnescapeAmpersands(const QString &text);

// The absolute, clean path of an existing file or folder, its last part as stored (links
// are not followed); a trailing separator stays. A path that does not exist, and the
// root, come back unchanged.
QString ExpandLongPathName(const QString &path);
