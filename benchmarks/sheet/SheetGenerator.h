#pragma once

#include <QString>

// Writes a style sheet of about the given size in the manner of framework style sheets
// (long selector lists, custom properties, data URLs, comments, media blocks), the same
// bytes for the same size on every run. Returns false when the file cannot be written.
bool generateSheetFile(const QString &path, qint64 bytes);
