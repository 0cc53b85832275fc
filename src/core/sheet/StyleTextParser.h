#pragma once

#include "StyleSheet.h"

#include <QByteArray>
#include <QString>

// The tolerant reader of style text. It drops "<!--" and "-->", markup tags, comments
// and leading import statements, cuts the rest into rules at braces and each rule into
// entries name "=" value at ";" and ":". It never rejects input.
//
// Unlike a literal reading of those steps, nothing inside a quoted string or inside
// parentheses is cut, split or deleted; a run of line breaks and tabs between two
// word characters reads as one space; an at-rule block with nested blocks, and an
// at-rule statement outside a block, become items kept whole (SelectorRule::verbatim,
// line breaks as "\n"). Runs in time linear in the text.
//
// A character 0 ends the text.
StyleSheet ParseStyleText(const QString &text);

// The same reader on UTF-8 bytes, which it edits in place: half the memory of a QString.
StyleSheet parseStyleUtf8(QByteArray &&utf8);
