#pragma once

#include "core/sheet/PropertyEntry.h"

#include <QList>
#include <QString>

// What an item of the selector list stands for.
//
// The sheet is a tree kept in document order (pre-order): the items after a block whose
// depth is greater than its own are its children. A block is any "prelude { ... }" that
// holds other items: a style rule with nested rules, @media, @supports, @layer,
// @container, @keyframes ... Its own entries are those before its first child; entries
// after a child are a Declarations item of their own, in their place, so that what
// comes after a nested rule stays after it. Text that no CSS reader takes as a block
// and statements (@charset, @import, @layer a, b;) are kept whole, so that saving never
// loses them.
enum class RuleKind {
    Rule,         // prelude { entries [children] }: a style rule, an at-rule with a block, a keyframe
    AtBlock,      // kept whole: a block that could not be read as one
    Statement,    // kept whole: a statement ending in ";"
    Declarations, // entries of the enclosing block that follow a nested item; no prelude
};

struct SelectorRule
{
    // For a rule, the selector as read or typed, trimmed; for an item kept
    // whole, its caption (the text before the block, or the statement itself).
    QString selector;
    QList<PropertyEntry> entries;
    // The exact text of an item kept whole, comments and line breaks as read; empty for a rule.
    QString verbatim;
    RuleKind kind = RuleKind::Rule;
    // How many blocks enclose the item: 0 at the top of the sheet.
    qint32 depth = 0;
    // The item of the sheet's source this one was read as (SheetSource::item), valid
    // while source matches the sheet's source id. Not part of what the item is: a copy
    // compares equal, and an edit is found by comparing with the item as read.
    qint32 origin = -1;
    quint32 source = 0;

    bool isVerbatim() const { return kind == RuleKind::AtBlock || kind == RuleKind::Statement; }
    // Entries after a nested item: they belong to the enclosing block and have no prelude.
    bool isDeclarations() const { return kind == RuleKind::Declarations; }

    static SelectorRule makeRule(const QString &selector, const QList<PropertyEntry> &entries = {})
    {
        SelectorRule r;
        r.selector = selector;
        r.entries = entries;
        return r;
    }
    static SelectorRule makeVerbatim(RuleKind kind, const QString &caption, const QString &text)
    {
        SelectorRule r;
        r.kind = kind;
        r.selector = caption;
        r.verbatim = text;
        return r;
    }

    bool operator==(const SelectorRule &o) const
    {
        return selector == o.selector && entries == o.entries && kind == o.kind && depth == o.depth
            && verbatim == o.verbatim;
    }
    bool operator!=(const SelectorRule &o) const { return !(*this == o); }
};

// Whether two items are the same, quickly for texts that still share their data.
bool sameContent(const SelectorRule &a, const SelectorRule &b);

// The caption of a kept-whole item: its text before the block, or the statement itself,
// folded onto one line.
QString verbatimCaption(RuleKind kind, const QString &text);
