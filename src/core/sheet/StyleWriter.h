#pragma once

#include "core/sheet/StyleSheet.h"
#include "core/sheet/WriteOptions.h"

#include <QString>
#include <QStringList>


// Turns the sheet into text. Output is a list of lines; a multi-line rule is one list
// line holding CR LF pairs, which gives the same bytes once the list is joined.
// A nested sheet has one list line per item, a block's line holding its prelude, its "{"
// and its own entries, and one more line for each block's closing "}"; each depth is one
// TAB further in. A Declarations item is its entries alone; an item kept whole its text.
// Every function takes the sheet with its current rule committed
// (StyleDocument::committedSheet()), so that what is written is what the user sees.

// The text of one rule in the given layout (AsWritten: multi-line); an item kept whole is
// its exact text, its line breaks made CR LF.
QString ruleText(const SelectorRule &rule, Layout layout);

// Whether the rule is left out when empty rules are ignored. Items kept whole never are,
// nor is a block with children: the writers look at the tree for that.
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

// The ".curstylepreview" twin that WriteStyleSheet writes for the current rule in the
// preview, and the index of its line among the preview's lines; an empty text and line -1
// when it writes none. A rule at the top has its twin right after it; a nested item, or a
// block, has it after the block at the top that holds it, inside the grouping at-rules
// (@media, @layer ...) that hold the item, and none when its entries style no element.
struct PreviewTwin
{
    QString text;
    qsizetype line = -1;
};
PreviewTwin previewTwin(const StyleSheet &sheet, int currentRule, Layout layout, EmptyRules emptyRules);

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

