#pragma once

#include "StyleSheet.h"
#include "util/TextEncoding.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What the sheet's source says beyond its rules and entries: the comments around them and
// each item's own text, for the writer.

// The comments that belong to a rule as read: those before it, those before each of its
// entries (by the rule's current entries), and those at the end of its block.
struct RuleComments
{
    QStringList before;
    std::vector<QStringList> entryBefore;
    QStringList atEnd;
};

// The item as read that rule stands for in sheet's source, or nullptr (a new item, or
// one from another sheet).
std::optional<ItemOrigin> originOf(const StyleSheet &sheet, const SelectorRule &rule);

// For each current entry of rule, the index of the entry as read that it still is (same
// text, first unused, in order), or -1.
std::vector<qint32> matchEntries(const SelectorRule &rule, const SelectorRule &original);

RuleComments commentsOf(const StyleSheet &sheet, const SelectorRule &rule);
// Comments after the last item.
QStringList trailingComments(const StyleSheet &sheet);

// The text without its comments, as the reader drops them: one space where a comment
// stood between two word characters; an unclosed "/*" stays.
QString withoutComments(const QString &text);

// The bytes of the sheet as written: every item that no edit touched is its own source
// text, blanks and comments before it included; an edited rule is written again in its
// own style, keeping the text of each entry that was not edited; a new item takes the
// style of the item before it. An unedited sheet gives back the file's bytes.
QByteArray asWrittenFileBytes(const StyleSheet &sheet, TextEncoding encoding);
