#pragma once

#include "core/sheet/StyleSheet.h"
#include "core/sheet/WriteOptions.h"

#include <QString>
#include <QStringList>


// Turns the sheet into text. Output is a list of lines; a multi-line rule is one list
// line holding CR LF pairs, which gives the same bytes once the list is joined.
// Every function takes the sheet with its current rule committed
// (StyleDocument::committedSheet()), so that what is written is what the user sees.

// The text of one rule in the given layout (AsWritten: multi-line); an item kept whole is
// its exact text, its line breaks made CR LF.
QString ruleText(const SelectorRule &rule, Layout layout);

// Whether the rule is left out when empty rules are ignored. Items kept whole never are.
bool ruleCountsAsEmpty(const SelectorRule &rule);

// The reader takes a "}" off the end of every name and value, and off the last value it
// takes the rule's own closing brace: a value ending in an escaped "}" keeps it only when
// no ";" follows it, as the last of its rule.
inline bool valueEndsInBrace(QStringView value)
{
    return value.endsWith(u'}');
}

// The rule text of the sheet. currentRule is the index of the current rule or -1. For the
// preview, AsWritten writes one rule per line; twinLine, when given, is set to the line of
// the ".curstylepreview" twin, or -1 when none is written.
QStringList WriteStyleSheet(const StyleSheet &sheet, int currentRule, Layout layout,
                            EmptyRules emptyRules, WritePurpose purpose,
                            qsizetype *twinLine = nullptr);

// Whether the preview's lines of WriteStyleSheet hold the rule (one line per rule written).
inline bool writtenInPreview(const SelectorRule &rule, EmptyRules emptyRules)
{
    return emptyRules == EmptyRules::Keep || !ruleCountsAsEmpty(rule);
}
// The ".curstylepreview" twin that WriteStyleSheet writes after rule when it is current in
// the preview, or empty when it writes none.
QString previewTwin(const SelectorRule &rule, Layout layout, EmptyRules emptyRules);

// The file text of the sheet: joinLines(WriteStyleSheet(..., WritePurpose::File)) built
// in one piece, without a string per rule.
// AsWritten gives the source's text (asWrittenFileBytes in UTF-8).
QString writeStyleSheetText(const StyleSheet &sheet, Layout layout, EmptyRules emptyRules,
                            Comments comments = Comments::Drop);
// The same text in UTF-8, without a BOM; the same bytes as writeStyleSheetText().toUtf8().
QByteArray writeStyleSheetUtf8(const StyleSheet &sheet, Layout layout, EmptyRules emptyRules,
                               Comments comments = Comments::Drop);

// Files and the clipboard: CR LF after every line, the last one included.
QString joinLines(const QStringList &lines);

// The lines of a text broken at CR LF, LF or CR; a final line break adds no empty line.
QStringList splitLines(const QString &text);

