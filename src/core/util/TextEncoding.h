#pragma once

// How a file's bytes were decoded; Save writes back the same encoding and BOM.
enum class TextEncoding {
    Utf8,        // also what a new sheet is written in
    Utf8Bom,
    Utf16LE,     // with BOM
    Utf16BE,     // with BOM
    Windows1252, // anything that is not valid UTF-8
};
