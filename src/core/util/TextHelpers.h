#pragma once

#include <QDir>
#include <QString>

// Finds pattern in text; "*" in the pattern stands for any run of characters, all else
// matches itself. |start| is the 1-based position to search from; a negative start
// ignores the case of ASCII letters. Each piece between stars is taken at its first
// occurrence after the previous one, so the match is the shortest at the leftmost place.
// Returns the match's length and sets start to its 1-based position, or returns 0 and
// sets start to 0. To go on, pass -(position + length) (or + for case-sensitive).
int FindWildcard(const QString &text, const QString &pattern, int &start);

// Removes every "!", then every "important" (case-sensitive), then trims.
QString RemoveImportant(const QString &text);

// "&" <-> "&&" so that a file name can stand in a menu caption.
QString EscapeAmpersands(const QString &text);
QString UnescapeAmpersands(const QString &text);

// The absolute, clean path of an existing file or folder, its last part as stored (links
// are not followed); a trailing separator stays. A path that does not exist, and the
// root, come back unchanged.
QString ExpandLongPathName(const QString &path);

// The preview's temporary file: tempDir + "/csstemp" + N + ".htm" for the first N whose
// file this call could create itself. The file is created here, exclusively (it fails on
// any existing file or link of that name, so nothing planted is ever written through),
// empty and readable by the owner only. Returns its full name, or an empty text when no
// file could be created.
QString MakePreviewTempFileName(const QString &tempDir = QDir::tempPath());

// Trims characters with codes 0 to 32 at both ends (QString::trimmed also takes other
// Unicode spaces, which style text keeps).
QString trimControls(const QString &text);

// A number with up to `decimals` places, trailing zeros dropped: 1.5, 2, -0.25 ("-0" is "0").
QString shortNumber(double value, int decimals);
