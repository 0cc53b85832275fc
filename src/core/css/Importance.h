#pragma once

#include <QString>
#include <QStringView>

// "!important": everything this program knows about the marker, in its two readings.
//
// The line reading is the editor's own. A property line is important when it holds a "!"
// and the word "important" in any letter case, anywhere, not necessarily together; the
// marker it writes is " !important". It is loose so that a marker typed by hand in any
// spacing or case still counts; the property list, the editors and the original validation
// rules read lines so.
//
// The value reading is CSS's: "!", blanks if any, then "important" in any letter case, at
// the very end of the value. Today's validation rules, the colour palette and replacing
// read values so, because there a "!" or an "important" anywhere else (in an address, in
// a string) belongs to the value and must come through untouched.
//
// The two disagree on purpose: «content: "important!"» is important by the line reading
// and not by the value reading.

// ---- the line reading

// Whether the line holds a "!" and "important" in any letter case.
bool isImportantLine(const QString &line);

// The marker an editor appends to the line it writes back: " !important" when
// isImportantLine(line), else empty.
QString importanceMarkerOf(const QString &line);

// Every "!" removed, then every "important" (lower case only: "IMPORTANT" stays), then
// blanks and control characters trimmed at both ends. It takes out more than the marker
// ("url(important.gif)" loses its word), which is how the editors' presets and the
// original validation rules have always read a value.
QString RemoveImportant(const QString &text);

// Mark Important: appends " !important" to a plain line; on an important line takes out
// only the marker, the last "!" that blanks and then "important" (any letter case) follow,
// keeping the blanks between, and trims: «url(important.gif) !important» keeps its address.
// A line that is important without such a marker ("important!") falls back to
// RemoveImportant, as the line reading's own undoing.
QString toggleImportant(const QString &line);

// ---- the value reading

// Where a trailing marker begins, the blanks before its "!" included, or -1.
qsizetype trailingImportanceStart(QStringView value);

// The value without its trailing marker, trimmed; a value without one is only trimmed.
QStringView withoutImportant(QStringView value);
