#pragma once

#include "core/util/TextEncoding.h"

#include <QByteArray>
#include <QString>

// Turning a file's bytes into text and back.
//
// Detection: a UTF-8 BOM, a UTF-16 BOM (either order), else UTF-8 when the bytes are
// valid UTF-8, else Windows-1252. A character 0 ends the text: nothing after it is read.
// Decoding and encoding with the detected encoding gives back the same bytes (up to
// that first character 0), so a sheet saved without edits keeps its encoding and BOM.

struct DecodedText
{
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

DecodedText decodeText(const QByteArray &bytes);

// The bytes to write for text in the given encoding, BOM included. Characters that
// Windows-1252 cannot hold become "?"; canEncode tells beforehand whether that happens.
QByteArray encodeText(const QString &text, TextEncoding encoding);
bool canEncode(const QString &text, TextEncoding encoding);

// Brings file bytes to UTF-8 in place, for readers that work on bytes: drops the BOM,
// cuts at the first character 0 and converts Windows-1252 and UTF-16 (a lone surrogate
// of UTF-16 cannot be UTF-8: read UTF-16 with decodeText to keep it). Returns the
// detected encoding.
TextEncoding toUtf8InPlace(QByteArray &bytes);

// QString::fromUtf8, except that a leading U+FEFF is kept as a character.
QString utf8ToString(const char *data, qsizetype size);

// Strict UTF-8 check: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const char *data, qsizetype size);

struct FileReadResult
{
    bool ok = false;
    QString errorText; // a message naming the file, when !ok
    QByteArray bytes;
};

// Files larger than this are refused rather than exhausting memory.
constexpr qint64 MaxReadableFileSize = qint64(1) << 30;

// room: an array whose memory the bytes may take instead of new memory.
FileReadResult readFileBytes(const QString &path, QByteArray room = QByteArray());

struct TextFileReadResult
{
    bool ok = false;
    QString errorText;
    DecodedText content;
};

TextFileReadResult readTextFile(const QString &path);
