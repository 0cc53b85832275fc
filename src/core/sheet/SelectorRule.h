#pragma once

#include "core/sheet/PropertyEntry.h"

#include <QList>
#include <QString>

// What an item of the selector list stands for. At-rules whose blocks nest
// (@media, @supports, @keyframes ...) and statements outside any block
// (@charset, @import, @namespace) are kept whole so that saving never loses them.
enum class RuleKind {
    Rule,      // selector { entries }
    AtBlock,   // kept whole: an at-rule with a nested block
    Statement, // kept whole: a statement ending in ";"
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
    // The item of the sheet's source this one was read as (SheetSource::item), valid
    // while source matches the sheet's source id. Not part of what the item is: a copy
    // compares equal, and an edit is found by comparing with the item as read.
    qint32 origin = -1;
    quint32 source = 0;

    bool isVerbatim() const { return kind != RuleKind::Rule; }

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
        return selector == o.selector && entries == o.entries && kind == o.kind && verbatim == o.verbatim;
    }
    bool operator!=(const SelectorRule &o) const { return !(*this == o); }
};

// Whether two items are the same, quickly for texts that still share their data.
bool sameContent(const SelectorRule &a, const SelectorRule &b);

// The caption of a kept-whole item: its text before the block, or the statement itself,
// folded onto one line.
QString verbatimCaption(RuleKind kind, const QString &text);
