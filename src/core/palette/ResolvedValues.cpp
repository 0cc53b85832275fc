/*
 * Tells what the var() in a line or value of the document stand for, keeping one index of the
 * custom properties between calls. A content change only marks that index stale; the next value
 * with a var() rebuilds it from the committed sheet, so a run of edits costs one rebuild at most.
 */
#include "core/palette/ResolvedValues.h"

#include "core/sheet/StyleDocument.h"

ResolvedValues::ResolvedValues(StyleDocument &document, QObject *parent)
    : QObject(parent), m_document(document)
{
    connect(&m_document, &StyleDocument::contentChanged, this, [this] { m_stale = true; });
}

std::optional<QString> ResolvedValues::resolveLine(const QString &line)
{
    // Without a colon this is -1, so the cut starts at 0 and the whole line is taken as the value.
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    return resolveValue(QStringView(line).mid(colon + 1));
}

const CustomPropertyIndex *ResolvedValues::index(QStringView value)
{
    // Most values use no var(): they cost no look at the sheet.
    if (!value.contains(QLatin1String("var("), Qt::CaseInsensitive))
        return nullptr;
    if (m_stale) {
        m_index = CustomPropertyIndex::build(m_document.committedSheet(), CustomPropertyIndex::Scope::Definitions);
        m_stale = false;
    }
    return &m_index;
}

std::optional<QString> ResolvedValues::resolveValue(QStringView value)
{
    const CustomPropertyIndex *resolver = index(value);
    return resolver ? resolver->resolve(value) : std::nullopt;
}

std::optional<QString> ResolvedValues::resolveForEditing(const QString &line)
{
    const QStringView value = QStringView(line).mid(line.indexOf(QLatin1Char(':')) + 1);
    const CustomPropertyIndex *resolver = index(value);
    return resolver ? resolver->resolveLikely(value, m_document.currentRule()) : std::nullopt;
}
