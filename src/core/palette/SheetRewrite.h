#pragma once

#include "core/palette/SheetDeclarations.h"

#include <QString>

#include <functional>
#include <optional>

class StyleDocument;

// A declaration as it is to be written: its new name and value.
struct RewrittenDeclaration
{
    QString name;
    QString value;
};

// Gives the new form of a declaration, or nothing to leave it alone.
using DeclarationRewriter =
    std::function<std::optional<RewrittenDeclaration>(const SheetDeclarations::Declaration &, QStringView text)>;

// Passes every declaration of the document (its current rule's lines included) to the
// rewriter and writes what it changes through the document, as one undoable step named
// caption. Rules keep their entries' order; items kept whole keep all text around the
// declarations. Returns how many declarations changed.
int rewriteDeclarations(StyleDocument &document, const QString &caption, const DeclarationRewriter &rewriter);
