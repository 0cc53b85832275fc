#pragma once

#include "core/sheet/StyleSheet.h"
#include "core/util/TextEncoding.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// What the sheet's source says beyond its rules and entries: the comments around them and
// each item's own text, for the writer.

// The comments that belong to a rule as read, as a reader of the sheet sees them: those on
// lines of their own before it, those before each of its entries (by the rule's current
// entries, an edited entry keeping those of the entry it replaced), those on an entry's line
// after it, those at the end of its block, and those on the line of its "}" after it.
// The comments at the top of the file belong to the sheet (headerComments), not to its
// first rule.
struct RuleComments
{
    QStringList before;
    std::vector<QStringList> entryBefore;
    std::vector<QStringList> entryAfter;
    QStringList atEnd;
    QStringList after;
    // The selector, and each entry's value, with the comments that stood inside them where
    // they stood; empty when none did.
    QString selector;
    std::vector<QString> values;
};

// The item as read that rule stands for in sheet's source, or nullptr (a new item, or
// one from another sheet).
std::optional<ItemOrigin> originOf(const StyleSheet &sheet, const SelectorRule &rule);

// For each current entry of rule, the index of the entry as read that it still is, or -1:
// first the same text (the first unused, in order), then, among the entries left between
// those, the same name, or the same place when as many are left on both sides.
std::vector<qint32> matchEntries(const SelectorRule &rule, const SelectorRule &original);

RuleComments commentsOf(const StyleSheet &sheet, const SelectorRule &rule);
// Comments at the top of the file, before its first item.
QStringList headerComments(const StyleSheet &sheet);
// Comments after the last item.
QStringList trailingComments(const StyleSheet &sheet);
// The "/*!" comments of items that are gone, which stay where they stood: each with the
// index of the rule it now stands before (sheet.rules.size(): after the last), in order.
std::vector<std::pair<qsizetype, QString>> keptCommentsOfRemovedItems(const StyleSheet &sheet);

// The text without its comments, as the reader drops them: one space where a comment
// stood between two word characters; an unclosed "/*" stays.
QString withoutComments(const QString &text);

// The bytes of the sheet as written: every item that no edit touched is its own source
// text, blanks and comments before it included; an edited rule is written again in its
// own style, keeping the text of each entry that was not edited; a new item takes the
// style of the item before it. An unedited sheet gives back the file's bytes.
QByteArray asWrittenFileBytes(const StyleSheet &sheet, TextEncoding encoding);
