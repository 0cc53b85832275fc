#pragma once

#include "StyleSheet.h"

#include <QByteArray>
#include <QString>

// The tolerant reader of style text. It drops "<!--" and "-->", markup tags, comments
// and the import statements that come before any other ";", cuts the rest into rules at
// braces and each rule into entries name "=" value at ";" and ":". It never rejects input.
//
// What it keeps of a sheet is what a style engine reads in it:
// - nothing inside a quoted string (it ends at its quote, or unclosed at the end of its
//   line) or inside parentheses (unclosed, they end at the next brace) is cut, split or
//   deleted, and a character after a backslash is never a mark;
// - a "<" inside a comment starts no tag, and a quote inside one starts no string; an
//   unclosed comment hides the rest of the text;
// - a run of line breaks and tabs between two characters that are neither blank nor one
//   of , : ; { } ( ) reads as one space; elsewhere it vanishes;
// - a block that holds blocks (@media, @supports, @keyframes, nested rules ...) and an
//   at-rule statement outside a block (@charset, @namespace, an @import after other
//   statements) each become an item kept whole (SelectorRule::verbatim, its exact text with
//   comments dropped and line breaks as "\n"); a block with blocks that the text leaves
//   open runs to the end.
// Text after the last closing brace is dropped, a field without a name is joined to the
// previous value with ", ". Runs in time linear in the text. A character 0 ends the text.
StyleSheet ParseStyleText(const QString &text);

// The same reader on UTF-8 bytes, which it edits in place: half the memory of a QString.
StyleSheet parseStyleUtf8(QByteArray &&utf8);
