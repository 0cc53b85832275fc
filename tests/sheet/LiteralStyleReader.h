#pragma once

#include "core/sheet/StyleSheet.h"

#include <QString>

// The reader's steps done one at a time, as plainly as they read: each repeated
// search-and-delete searches the whole text again after every deletion, and the lexing of
// strings, comments and parentheses is computed afresh from the text as it then stands.
// Quadratic and slow; the fast reader must give the same sheet for every input.
StyleSheet literalParseStyleText(const QString &text);
