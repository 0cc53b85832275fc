#pragma once

#include "core/sheet/StyleSheet.h"
#include "core/util/TextEncoding.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

// The tolerant reader of style text. It drops "<!--" and "-->", markup tags and comments,
// cuts the rest into rules at braces and each rule into entries name "=" value at ";" and
// ":". It never rejects input.
//
// What it keeps of a sheet is what a style engine reads in it:
// - nothing inside a quoted string (it ends at its quote, or unclosed at the end of its
//   line) or inside parentheses (unclosed, they end at the next brace) is cut, split or
//   deleted, and a character after a backslash is never a mark;
// - a "<" inside a comment starts no tag, and a quote inside one starts no string; a
//   comment between two word characters leaves one space; a "/*" without a "*/" after
//   it is no comment, and the rule it starts is kept whole;
// - a run of line breaks and tabs between two characters that are neither blank nor one
//   of , : ; { } ( ) reads as one space; elsewhere it vanishes;
// - a block that holds blocks (@media, @supports, @keyframes, nested rules ...) or a
//   statement (a { @apply x; }), an at-rule statement outside a block (@charset, @import,
//   @namespace) and text after the last item each become an item kept whole
//   (SelectorRule::verbatim: its exact source text); a block that the text leaves open
//   runs to the end.
// A field without a name is joined to the previous value with ", ". Runs in time linear
// in the text. A character 0 ends the text.
//
// With Trees, blocks that hold blocks are read as trees of items (SelectorRule::depth)
// where their braces balance and nothing in them is ambiguous; KeptWhole reads each of them
// as one item kept whole, as the flat reader always did. The program reads blocks whole
// until the selector list can show trees.
enum class BlockReading { Trees, KeptWhole };
constexpr BlockReading DefaultBlockReading = BlockReading::KeptWhole;
StyleSheet ParseStyleText(const QString &text, BlockReading blocks = DefaultBlockReading);

// The same reader on UTF-8 text.
StyleSheet parseStyleUtf8(const QByteArray &utf8, BlockReading blocks = DefaultBlockReading);

// Reads utf8, the text of fileBytes decoded from encoding (up to a character 0), and
// keeps both as the sheet's source, with the origin of every item and entry.
// Where the reader found each item, in the text it read: enough to find the origins of
// items and entries once that text is at hand again.
struct ItemPositions
{
    std::vector<quint32> positions; // as SheetSource::positions
    std::vector<quint32> itemAt;
    // The "}" of each block read as a tree, in text order, and the item it closes.
    std::vector<quint32> closes;
    std::vector<qint32> closedItems;
};

// The reader on UTF-8 text that it edits in place (no copy is made; its content is of no
// use afterwards, its room is), noting where each item stood.
StyleSheet cutStyleUtf8(QByteArray &utf8, ItemPositions &where, BlockReading blocks = DefaultBlockReading);
// Makes source (its text, fileBytes, encoding and fileRestFrom set, the text the same as
// was cut) the sheet's source: items kept whole get their exact text, every item its origin.
// The positions move to the source.
void attachSource(StyleSheet &sheet, ItemPositions &&where, std::shared_ptr<SheetSource> source);

// Both at once, on a copy of utf8. fileRestFrom: where the bytes after the text start in
// fileBytes, or -1.
StyleSheet parseStyleSource(const QByteArray &fileBytes, qsizetype fileRestFrom, const QByteArray &utf8,
                            TextEncoding encoding, BlockReading blocks = DefaultBlockReading);
