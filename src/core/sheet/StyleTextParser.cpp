#include "StyleTextParser.h"

#include "RuleCutter.h"
#include "StyleTextPasses.h"

namespace {

using namespace StyleText;

template<typename C>
QString sourceString(const C *source, qsizetype from, qsizetype to)
{
    return makeString(source + from, to - from);
}

// Reads a working copy of source[0, n) and, from the positions the cutter noted, gives
// each item kept whole its exact source text and, when sheetSource is given, fills its
// origins. The passes' maps lead every noted position back to the source.
template<typename C, typename Buffer>
StyleSheet parseInPlace(const C *source, Buffer &buffer, SheetSource *sheetSource)
{
    C *s = reinterpret_cast<C *>(buffer.data());
    qsizetype n = buffer.size();
    const qsizetype nul = indexOfChar(s, n, 0, '\0');
    if (nul >= 0)
        n = nul;
    PositionMap open, close, tags, comments;
    if (contains(s, n, "<!--", 0))
        n = dropMarkers(s, n, "<!--", open);
    if (contains(s, n, "-->", 2))
        n = dropMarkers(s, n, "-->", close);
    const Span body = trimmed(s, Span{0, n});
    s += body.from;
    n = body.to - body.from;
    if (indexOfChar(s, n, 0, '<') >= 0 && indexOfChar(s, n, 0, '>') >= 0)
        n = dropTags(s, n, tags);
    if (contains(s, n, "/*", 1))
        n = dropComments(s, n, comments);
    StyleSheet sheet;
    // Each rule ends at a "}": reserving that many spares the list's growth, which for a
    // moment holds the rules twice.
    sheet.rules.reserve(countChar(s, n, '}') + 1);
    RuleCutter<C> cutter(s, n, sheet.rules);
    cutter.run();
    Q_ASSERT(cutter.items().size() == size_t(sheet.rules.size()));

    // The working copy is done with: what follows reads the source.
    buffer = Buffer();
    std::vector<quint32> &positions = cutter.positions();
    comments.mapBack(positions);
    tags.mapBack(positions);
    for (quint32 &p : positions)
        p += quint32(body.from);
    close.mapBack(positions);
    open.mapBack(positions);

    if (sheetSource) {
        sheetSource->items.reserve(cutter.items().size());
        sheetSource->entries.reserve(positions.size() - 3 * cutter.items().size());
    }
    size_t at = 0;
    quint32 previousEnd = 0;
    for (qsizetype r = 0; r < sheet.rules.size(); ++r) {
        SelectorRule &rule = sheet.rules[r];
        const CutItem &item = cutter.items()[size_t(r)];
        ItemOrigin origin;
        origin.from = previousEnd;
        origin.text = positions[at];
        origin.open = rule.isVerbatim() ? -1 : qint32(positions[at + 1]);
        const size_t boundaries = at + 2;
        origin.to = positions[boundaries + size_t(item.entryCount)] + 1;
        at = boundaries + size_t(item.entryCount) + 1;
        previousEnd = origin.to;
        if (rule.isVerbatim())
            rule.verbatim = sourceString(source, origin.text, origin.to);
        if (!sheetSource)
            continue;
        origin.firstEntry = qint32(sheetSource->entries.size());
        origin.entryCount = item.entryCount;
        for (qint32 e = 0; e < item.entryCount; ++e) {
            const quint32 boundary = positions[boundaries + size_t(e)];
            const bool semicolon = source[boundary] == C(';');
            sheetSource->entries.push_back(EntryOrigin{boundary, semicolon ? 1u : 0u});
        }
        rule.source = sheetSource->id;
        rule.origin = qint32(sheetSource->items.size());
        sheetSource->items.push_back(origin);
    }
    if (sheetSource)
        sheetSource->tailFrom = previousEnd;
    return sheet;
}

} // namespace

StyleSheet ParseStyleText(const QString &text)
{
    QString buffer = text;
    buffer.detach();
    const char16_t *source = reinterpret_cast<const char16_t *>(text.constData());
    return parseInPlace(source, buffer, nullptr);
}

StyleSheet parseStyleUtf8(const QByteArray &utf8)
{
    QByteArray buffer = utf8;
    buffer.detach();
    return parseInPlace(utf8.constData(), buffer, nullptr);
}

StyleSheet parseStyleSource(const QByteArray &fileBytes, qsizetype fileRestFrom, const QByteArray &utf8,
                            TextEncoding encoding)
{
    auto source = std::make_shared<SheetSource>();
    source->id = SheetSource::newId();
    source->fileBytes = fileBytes;
    source->text = utf8;
    source->encoding = encoding;
    source->fileRestFrom = fileRestFrom;
    QByteArray buffer = utf8;
    buffer.detach();
    StyleSheet sheet = parseInPlace(utf8.constData(), buffer, source.get());
    source->originals = sheet.rules;
    sheet.source = std::move(source);
    return sheet;
}
