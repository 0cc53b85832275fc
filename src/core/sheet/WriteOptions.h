#pragma once

// How a sheet is written: the choices Save, the clipboard and the preview take, apart from
// the writer itself so that the settings can name them without knowing the sheet.

enum class Layout {
    SingleLine, // S { n: v; n: v; }
    MultiLine,  // S, "{", one TAB-indented entry per line, "}"
    AsWritten,  // the source's own text, edited items in their own style (SourceText.h)
};

// Whether the rebuilt layouts write the comments of the source (SourceText.h) where a
// reader sees them: on lines of their own before their rule or entry, on the line of the
// entry or rule they follow, at the end of a block, inside a selector or value.
enum class Comments {
    Drop,
    Keep,
};

enum class EmptyRules {
    Keep,
    Ignore, // rules without entries are left out
};

enum class WritePurpose {
    File,    // saving, copying, printing
    Preview, // the current rule is followed by its ".curstylepreview" twin
};
