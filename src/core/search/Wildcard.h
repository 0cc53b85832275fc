#pragma once

#include <QString>

// Finds pattern in text; "*" in the pattern stands for any run of characters, all else
// matches itself. |start| is the 1-based position to search from; a negative start
// ignores the case of ASCII letters. Each piece between stars is taken at its first
// occurrence after the previous one, so the match is the shortest at the leftmost place.
// Returns the match's length and sets start to its 1-based position, or returns 0 and
// sets start to 0. To go on, pass -(position + length) (or + for case-sensitive).
int FindWildcard(const QString &text, const QString &pattern, int &start);
