#include "palette/ResolvedValues.h"

#include "sheet/StyleDocument.h"

ResolvedValues::ResolvedValues(StyleDocument &document, QObject *parent)
    : QObject(parent), m_document(document)
{
    connect(&m_document, &StyleDocument::contentChanged, this, [this] { m_stale = true; });
}

std::optional<QString> ResolvedValues::resolveLine(const QString &line)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    return resolveValue(QStringView(line).mid(colon + 1));
}

std::optional<QString> ResolvedValues::resolveValue(QStringView value)
{
    // Most values use no var(): they cost no look at the sheet.
    if (!value.contains(QLatin1String("var("), Qt::CaseInsensitive))
        return std::nullopt;
    if (m_stale) {
        m_index = CustomPropertyIndex::build(m_document.committedSheet(), CustomPropertyIndex::Scope::Definitions);
        m_stale = false;
    }
    return m_index.resolve(value);
}
