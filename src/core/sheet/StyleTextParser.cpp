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

// Reads the text in buffer, which it uses up, and notes where each item stands in it:
// the passes' maps lead every position the cutter noted back to the text as it was.
// Items kept whole hold the cleaned text until attachOrigins gives them their own.
template<typename C, typename Buffer>
StyleSheet cutInPlace(Buffer &buffer, ItemPositions &where)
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

    buffer = Buffer();
    where.positions = std::move(cutter.positions());
    std::vector<quint32> &positions = where.positions;
    comments.mapBack(positions);
    tags.mapBack(positions);
    for (quint32 &p : positions)
        p += quint32(body.from);
    close.mapBack(positions);
    open.mapBack(positions);
    where.entryCounts.reserve(cutter.items().size());
    for (const CutItem &item : cutter.items())
        where.entryCounts.push_back(item.entryCount);
    return sheet;
}

// Gives each item kept whole its exact source text and, when sheetSource is given, fills
// the origins of every item and entry.
template<typename C>
void attachOrigins(StyleSheet &sheet, const ItemPositions &where, const C *source, SheetSource *sheetSource)
{
    const std::vector<quint32> &positions = where.positions;
    if (sheetSource) {
        sheetSource->items.reserve(size_t(sheet.rules.size()));
        sheetSource->entries.reserve(positions.size() - 3 * size_t(sheet.rules.size()));
    }
    size_t at = 0;
    quint32 previousEnd = 0;
    for (qsizetype r = 0; r < sheet.rules.size(); ++r) {
        SelectorRule &rule = sheet.rules[r];
        const qint32 entryCount = where.entryCounts[size_t(r)];
        ItemOrigin origin;
        origin.from = previousEnd;
        origin.text = positions[at];
        origin.open = rule.isVerbatim() ? -1 : qint32(positions[at + 1]);
        const size_t boundaries = at + 2;
        origin.to = positions[boundaries + size_t(entryCount)] + 1;
        at = boundaries + size_t(entryCount) + 1;
        previousEnd = origin.to;
        if (rule.isVerbatim())
            rule.verbatim = sourceString(source, origin.text, origin.to);
        if (!sheetSource)
            continue;
        origin.firstEntry = qint32(sheetSource->entries.size());
        origin.entryCount = entryCount;
        for (qint32 e = 0; e < entryCount; ++e) {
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
}

} // namespace

StyleSheet ParseStyleText(const QString &text)
{
    QString buffer = text;
    buffer.detach();
    ItemPositions where;
    StyleSheet sheet = cutInPlace<char16_t>(buffer, where);
    attachOrigins(sheet, where, reinterpret_cast<const char16_t *>(text.constData()), nullptr);
    return sheet;
}

StyleSheet parseStyleUtf8(const QByteArray &utf8)
{
    QByteArray buffer = utf8;
    buffer.detach();
    ItemPositions where;
    StyleSheet sheet = cutInPlace<char>(buffer, where);
    attachOrigins(sheet, where, utf8.constData(), nullptr);
    return sheet;
}

StyleSheet cutStyleUtf8(QByteArray &&utf8, ItemPositions &where)
{
    QByteArray buffer = std::move(utf8);
    return cutInPlace<char>(buffer, where);
}

void attachSource(StyleSheet &sheet, const ItemPositions &where, std::shared_ptr<SheetSource> source)
{
    source->id = SheetSource::newId();
    attachOrigins(sheet, where, source->text.constData(), source.get());
    source->originals = sheet.rules;
    sheet.source = std::move(source);
}

StyleSheet parseStyleSource(const QByteArray &fileBytes, qsizetype fileRestFrom, const QByteArray &utf8,
                            TextEncoding encoding)
{
    ItemPositions where;
    StyleSheet sheet = cutStyleUtf8(QByteArray(utf8.constData(), utf8.size()), where);
    auto source = std::make_shared<SheetSource>();
    source->fileBytes = fileBytes;
    source->text = utf8;
    source->encoding = encoding;
    source->fileRestFrom = fileRestFrom;
    attachSource(sheet, where, std::move(source));
    return sheet;
}
