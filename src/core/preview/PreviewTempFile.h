#pragma once

#include <QDir>
#include <QString>

// The preview's temporary file: tempDir + "/csstemp" + N + ".htm" for the first N whose
// file this call could create itself. The file is created here, exclusively (it fails on
// any existing file or link of that name, so nothing planted is ever written through),
// empty and readable by the owner only. Returns its full name, or an empty text when no
// file could be created.
QString MakePreviewTempFileName(const QString &tempDir = QDir::tempPath());
