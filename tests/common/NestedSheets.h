#pragma once

#include "core/sheet/StyleSheet.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// Small trees of nested items, built by hand, for the tests of everything that reads the
// tree (writers, dump, preview, search): each item names its depth.
namespace NestedSheets {

inline SelectorRule rule(qint32 depth, const QString &selector, const QStringList &entries = {})
{
    SelectorRule r = SelectorRule::makeRule(selector);
    for (const QString &e : entries)
        r.entries.append(PropertyEntry(e));
    r.depth = depth;
    return r;
}

// Entries of the enclosing block after a nested item.
inline SelectorRule declarations(qint32 depth, const QStringList &entries)
{
    SelectorRule r = rule(depth, QString(), entries);
    r.kind = RuleKind::Declarations;
    return r;
}

inline SelectorRule kept(qint32 depth, RuleKind kind, const QString &text)
{
    SelectorRule r = SelectorRule::makeVerbatim(kind, verbatimCaption(kind, text), text);
    r.depth = depth;
    return r;
}

// ".btn { color: red; &:hover { color: blue } }"
inline StyleSheet nestedRule()
{
    return StyleSheet({rule(0, QStringLiteral(".btn"), {QStringLiteral("color=red")}),
                       rule(1, QStringLiteral("&:hover"), {QStringLiteral("color=blue")})});
}

// "@layer utilities { @media (width >= 40rem) { .sm\:flex { display: flex } } }"
inline StyleSheet mediaInLayer()
{
    return StyleSheet({rule(0, QStringLiteral("@layer utilities")),
                       rule(1, QStringLiteral("@media (width >= 40rem)")),
                       rule(2, QStringLiteral(".sm\\:flex"), {QStringLiteral("display=flex")})});
}

// "@keyframes spin { from { ... } to { ... } }"
inline StyleSheet keyframes()
{
    return StyleSheet({rule(0, QStringLiteral("@keyframes spin")),
                       rule(1, QStringLiteral("from"), {QStringLiteral("transform=rotate(0deg)")}),
                       rule(1, QStringLiteral("to"), {QStringLiteral("transform=rotate(360deg)")})});
}

// "@layer base { @font-face { font-family: Inter; src: url(inter.woff2) } }"
inline StyleSheet fontFaceInLayer()
{
    return StyleSheet({rule(0, QStringLiteral("@layer base")),
                       rule(1, QStringLiteral("@font-face"),
                            {QStringLiteral("font-family=Inter"), QStringLiteral("src=url(inter.woff2)")})});
}

// ".card { padding: 1rem; .title { font-weight: bold } margin: 0; color: red }"
inline StyleSheet declarationsAfterNestedRule()
{
    return StyleSheet({rule(0, QStringLiteral(".card"), {QStringLiteral("padding=1rem")}),
                       rule(1, QStringLiteral(".title"), {QStringLiteral("font-weight=bold")}),
                       declarations(1, {QStringLiteral("margin=0"), QStringLiteral("color=red")})});
}

// ".a { color: red; @unknown x { y: z } @apply b; }": items kept whole inside a block.
inline StyleSheet keptWholeAtDepth()
{
    return StyleSheet({rule(0, QStringLiteral(".a"), {QStringLiteral("color=red")}),
                       kept(1, RuleKind::AtBlock, QStringLiteral("@unknown x {\n  y: z;\n}")),
                       kept(1, RuleKind::Statement, QStringLiteral("@apply b;"))});
}

// Every fixture above, by name.
inline QList<std::pair<const char *, StyleSheet>> all()
{
    return {{"nested rule", nestedRule()},
            {"@media in @layer", mediaInLayer()},
            {"keyframes", keyframes()},
            {"@font-face in @layer", fontFaceInLayer()},
            {"declarations after a nested rule", declarationsAfterNestedRule()},
            {"kept whole at depth", keptWholeAtDepth()}};
}

} // namespace NestedSheets
