#pragma once

#include "core/palette/CustomPropertyIndex.h"

#include <QObject>

#include <optional>

class StyleDocument;

// What the var() of a property line stand for, from the document's custom properties.
// The definitions are read again only when asked after a change of the document.
class ResolvedValues : public QObject
{
    Q_OBJECT
public:
    explicit ResolvedValues(StyleDocument &document, QObject *parent = nullptr);

    // The value of a property line (name ": " value) or of a bare value, resolved; nothing
    // when it uses no var() or one cannot be resolved (see CustomPropertyIndex::resolve).
    std::optional<QString> resolveLine(const QString &line);
    std::optional<QString> resolveValue(QStringView value);
    // What a line of the current rule most likely stands for, to open an editor on (see
    // CustomPropertyIndex::resolveLikely); never to be written for the user.
    std::optional<QString> resolveForEditing(const QString &line);

private:
    const CustomPropertyIndex *index(QStringView value);

    StyleDocument &m_document;
    CustomPropertyIndex m_index;
    bool m_stale = true;
};
