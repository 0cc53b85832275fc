#pragma once

#include "core/sheet/StyleWriter.h"
#include "core/util/SafeSave.h"
#include "core/util/TextEncoding.h"

#include <QByteArray>
#include <QString>

class StyleDocument;

enum class SaveKind {
    Save,   // the document's own file
    SaveAs, // a new name: the sheet no longer stands for a web page
};

// The bytes Save writes: the sheet in the layout, CR LF after every line, in the
// encoding with its BOM. Characters the encoding cannot hold are written as CSS escapes
// ("\2192 "), which mean the same character to every CSS reader.
QByteArray styleSheetFileBytes(const StyleSheet &sheet, Layout layout, EmptyRules emptyRules,
                               TextEncoding encoding, Comments comments = Comments::Drop);

// Sheet text in UTF-8 as the bytes of a file in encoding (BOM, escapes as above).
QByteArray encodeSheetUtf8(QByteArray utf8, TextEncoding encoding);

// Writes the document's sheet (its current rule committed) to path in the encoding it was
// read in, replacing the file only once every byte is written. On success the document
// takes path as its name, is no longer modified and remembers the file's new time; Save
// As also forgets the web page it came from. On failure the document is left as it was
// (still modified, same name) and errorMessage says why. system: the calls the file is
// written with.
bool SaveStyleDocument(StyleDocument &document, const QString &path, Layout layout,
                       EmptyRules emptyRules, SaveKind kind, QString *errorMessage,
                       Comments comments = Comments::Drop, SaveSystem &system = SaveSystem::real());
