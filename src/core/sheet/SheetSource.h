#pragma once

#include "core/sheet/SelectorRule.h"
#include "core/util/TextEncoding.h"

#include <QList>

#include <QByteArray>
#include <QtGlobal>

#include <memory>
#include <vector>

// Where an entry of a rule came from. Its source text runs from the end of the entry
// before it (or just after the rule's "{") to end, blanks and comments included; a ";"
// follows it there when semicolon is set. A value split by ";" and joined again spans
// both fields.
struct EntryOrigin
{
    qsizetype end = 0;
    bool semicolon = false;
};

// Where an item of the sheet came from. Items tile the text: each runs from the end of
// the one before (so its leading blanks and comments are its own) to just past its "}"
// or ";".
//
// Inside a block read as a tree the items tile the block in the same way: the first
// child's run starts where the block's own entries end, and the block's "}" ends the
// last one's. For a block with children, to is where its own part (prelude and own
// entries) ends and close is its "}"; end is past everything the item holds.
struct ItemOrigin
{
    qsizetype from = 0;  // leading blanks and comments start here
    qsizetype text = 0;  // the item itself
    qsizetype open = -1; // a rule's "{"
    qsizetype bodyFrom = 0; // where its first entry's run starts: past "{" (entries after a nested item: their start)
    qsizetype bodyEnd = 0;  // where its entries' runs end: its "}", or where its own part ends
    qsizetype to = 0;
    qsizetype close = -1; // the "}" of a block with children
    qsizetype end = 0;    // past the item and all it holds
    qsizetype firstEntry = 0; // into SheetSource::positions
    qint32 entryCount = 0;
};

// The text a sheet was read from, kept so that Save can write back what no edit touched
// exactly as it stood, and the comments that the rules do not hold.
struct SheetSource
{
    quint32 id = 0;            // unique per reading; rules name it to claim an origin
    QByteArray fileBytes;      // the file as read, BOM and anything after a character 0 included
    QByteArray text;           // the UTF-8 text the origins index
    TextEncoding encoding = TextEncoding::Utf8;
    // Where in fileBytes the bytes that were never read start (a character 0 and what
    // follows it), or -1; Save writes them back after the text.
    qsizetype fileRestFrom = -1;
    qsizetype tailFrom = 0;    // text after the last item: blanks, comments
    // Per item, as the reader noted them (32 bits: no file over 1 GB is read): its first
    // character, its "{" (the first character again when it has none), the end of each
    // entry (SemicolonMark set when a ";" stands there) and its last character. itemAt
    // gives where each item's run starts, and one more entry the end.
    std::vector<quint32> positions;
    std::vector<quint32> itemAt;
    static constexpr quint32 SemicolonMark = 0x80000000u;
    // Per item, for a sheet with blocks read as trees (empty for a flat one): the block's
    // "}" (NoClose for an item without children), and its neighbours in the tree.
    static constexpr quint32 NoClose = 0xFFFFFFFFu;
    struct Nesting
    {
        quint32 close = NoClose;
        qint32 parent = -1;
        qint32 previous = -1;   // the sibling before it, or -1 for a first child
        qint32 subtreeEnd = -1; // past its last descendant
    };
    std::vector<Nesting> nesting;
    // The items as read, sharing their texts with the sheet's: an item that shares its
    // entries with its original here was not edited, and one that compares equal to it
    // has been edited back.
    QList<SelectorRule> originals;

    qsizetype itemCount() const { return itemAt.empty() ? 0 : qsizetype(itemAt.size()) - 1; }
    ItemOrigin item(qsizetype index) const;
    EntryOrigin entry(const ItemOrigin &item, qint32 index) const;
    // The item after index that is not inside it.
    qsizetype subtreeEnd(qsizetype index) const
    {
        return nesting.empty() ? index + 1 : qsizetype(nesting[size_t(index)].subtreeEnd);
    }
    qint32 parentOf(qsizetype index) const { return nesting.empty() ? -1 : nesting[size_t(index)].parent; }
    // The sibling before index, or -1 (for an item at the top: the item before it).
    qsizetype previousSibling(qsizetype index) const
    {
        return nesting.empty() ? index - 1 : qsizetype(nesting[size_t(index)].previous);
    }

    static quint32 newId();
};

using SheetSourcePtr = std::shared_ptr<const SheetSource>;
