#pragma once

#include "core/sheet/StyleSheet.h"

#include <QString>

// The web page preview: pageText (the chosen page) with its style elements removed, a
// base line pointing at pageFolder so its relative addresses still resolve, and the sheet
// as one style element before its "</head>" (or after the base line when it has none).
// Every rule in the single-line layout, empty rules always left out, no twin.
QString WritePreviewPage(const StyleSheet &sheet, const QString &pageText,
                         const QString &pageFolder);

// Deletes every "<style" ... first following "</style>" (ASCII letters in either case)
// until none is left, as repeated search-and-delete from the start would.
QString removeStyleElements(const QString &text);
