#include "core/sheet/StyleTextParser.h"

#include "core/sheet/RuleCutter.h"
#include "core/sheet/StyleTextPasses.h"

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
StyleSheet cutInPlace(Buffer &buffer, ItemPositions &where, BlockReading blocks)
{
    C *s = reinterpret_cast<C *>(buffer.data());
    qsizetype n = buffer.size();
    const qsizetype nul = indexOfChar(s, n, 0, '\0');
    if (nul >= 0)
        n = nul;
    PositionMap open, close, tags, comments, lateOpen, lateClose, lateTags;
    if (contains(s, n, "<!--", 0))
        n = dropMarkers(s, n, "<!--", open);
    if (contains(s, n, "-->", 2))
        n = dropMarkers(s, n, "-->", close);
    const Span body = trimmed(s, Span{0, n});
    s += body.from;
    n = body.to - body.from;
    if (indexOfChar(s, n, 0, '<') >= 0 && indexOfChar(s, n, 0, '>') >= 0)
        n = dropTags(s, n, tags);
    qsizetype unclosed = -1;
    if (contains(s, n, "/*", 1))
        n = dropComments(s, n, comments, &unclosed);
    if (unclosed >= 0) {
        // With every ended comment gone, a "/*" without an end is no comment (the cutter reads
        // on through it): the markup after it goes as everywhere else. The text before it is
        // clean already, and the lexer stands at its start as a fresh one does.
        CssLexer text;
        text.commentsOff = true;
        if (contains(s + unclosed, n - unclosed, "<!--", 0))
            n = dropMarkers(s, n, "<!--", lateOpen, unclosed, text);
        if (contains(s + unclosed, n - unclosed, "-->", 2))
            n = dropMarkers(s, n, "-->", lateClose, unclosed, text);
        if (indexOfChar(s, n, unclosed, '<') >= 0 && indexOfChar(s, n, unclosed, '>') >= 0)
            n = dropTags(s, n, lateTags, unclosed, text);
    }
    StyleSheet sheet;
    // Each rule ends at a "}": reserving that many spares the list's growth, which for a
    // moment holds the rules twice.
    const qsizetype closing = countChar(s, n, '}');
    sheet.rules.reserve(closing + 1);
    RuleCutter<C> cutter(s, n, sheet.rules);
    cutter.setReadTrees(blocks == BlockReading::Trees);
    // Room for the most positions the text can need: growing would copy them, and room
    // never written costs nothing.
    cutter.positions().reserve(size_t(4 * (closing + countChar(s, n, ';')) + 3));
    cutter.run();
    Q_ASSERT(cutter.items().size() == size_t(sheet.rules.size()));

    where.positions = std::move(cutter.positions());
    where.closes = std::move(cutter.closes());
    where.closedItems = cutter.closedItems();
    for (std::vector<quint32> *list : {&where.positions, &where.closes}) {
        std::vector<quint32> &positions = *list;
        lateTags.mapBack(positions);
        lateClose.mapBack(positions);
        lateOpen.mapBack(positions);
        comments.mapBack(positions);
        tags.mapBack(positions);
        for (quint32 &p : positions)
            p += quint32(body.from);
        close.mapBack(positions);
        open.mapBack(positions);
    }
    where.itemAt.reserve(cutter.items().size() + 1);
    quint32 at = 0;
    for (const CutItem &item : cutter.items()) {
        where.itemAt.push_back(at);
        at += quint32(item.entryCount) + 3;
    }
    where.itemAt.push_back(at);
    return sheet;
}

// Gives each item kept whole its exact source text and, when sheetSource is given, marks
// the entries that a ";" ends and claims the items for it.
template<typename C>
void attachOrigins(StyleSheet &sheet, ItemPositions &where, const C *source, SheetSource *sheetSource)
{
    std::vector<quint32> &positions = where.positions;
    for (qsizetype r = 0; r < sheet.rules.size(); ++r) {
        SelectorRule &rule = sheet.rules[r];
        const size_t at = where.itemAt[size_t(r)];
        const size_t next = where.itemAt[size_t(r) + 1];
        if (rule.isVerbatim())
            rule.verbatim = sourceString(source, positions[at], qsizetype(positions[next - 1]) + 1);
        if (!sheetSource)
            continue;
        for (size_t e = at + 2; e + 1 < next; ++e) {
            if (source[positions[e]] == C(';'))
                positions[e] |= SheetSource::SemicolonMark;
        }
        rule.source = sheetSource->id;
        rule.origin = qint32(r);
    }
    if (!sheetSource)
        return;
    sheetSource->tailFrom = positions.empty() ? 0 : qsizetype(positions.back()) + 1;
    if (!where.closes.empty()) {
        std::vector<SheetSource::Nesting> &nesting = sheetSource->nesting;
        nesting.assign(size_t(sheet.rules.size()), SheetSource::Nesting());
        for (size_t k = 0; k < where.closes.size(); ++k)
            nesting[size_t(where.closedItems[k])].close = where.closes[k];
        std::vector<qint32> lastAt; // per depth, the last item seen there
        for (qsizetype r = 0; r < sheet.rules.size(); ++r) {
            const qint32 depth = sheet.rules.at(r).depth;
            SheetSource::Nesting &n = nesting[size_t(r)];
            if (size_t(depth) >= lastAt.size())
                lastAt.resize(size_t(depth) + 1, -1);
            const bool firstChild = r > 0 && sheet.rules.at(r - 1).depth < depth;
            n.previous = firstChild ? -1 : lastAt[size_t(depth)];
            n.parent = depth == 0 ? -1 : lastAt[size_t(depth) - 1];
            lastAt[size_t(depth)] = qint32(r);
            for (qint32 up = qint32(r); up >= 0; up = nesting[size_t(up)].parent)
                nesting[size_t(up)].subtreeEnd = qint32(r) + 1;
        }
        // The sheet's tail starts after the last item at the top.
        const qint32 lastTop = lastAt.empty() ? -1 : lastAt[0];
        if (lastTop >= 0 && nesting[size_t(lastTop)].close != SheetSource::NoClose)
            sheetSource->tailFrom = qsizetype(nesting[size_t(lastTop)].close) + 1;
    }
}

// Reads a working copy of text, freed before the items kept whole take their text from it.
template<typename C, typename Text>
StyleSheet readCopy(const Text &text, BlockReading blocks)
{
    Text buffer = text;
    buffer.detach();
    ItemPositions where;
    StyleSheet sheet = cutInPlace<C>(buffer, where, blocks);
    buffer = Text();
    attachOrigins(sheet, where, reinterpret_cast<const C *>(text.constData()), nullptr);
    return sheet;
}

} // namespace

StyleSheet ParseStyleText(const QString &text, BlockReading blocks)
{
    return readCopy<char16_t>(text, blocks);
}

StyleSheet parseStyleUtf8(const QByteArray &utf8, BlockReading blocks)
{
    return readCopy<char>(utf8, blocks);
}

StyleSheet cutStyleUtf8(QByteArray &utf8, ItemPositions &where, BlockReading blocks)
{
    return cutInPlace<char>(utf8, where, blocks);
}

void attachSource(StyleSheet &sheet, ItemPositions &&where, std::shared_ptr<SheetSource> source)
{
    source->id = SheetSource::newId();
    attachOrigins(sheet, where, source->text.constData(), source.get());
    source->positions = std::move(where.positions);
    source->itemAt = std::move(where.itemAt);
    source->originals = sheet.rules;
    sheet.source = std::move(source);
}

StyleSheet parseStyleSource(const QByteArray &fileBytes, qsizetype fileRestFrom, const QByteArray &utf8,
                            TextEncoding encoding, BlockReading blocks)
{
    ItemPositions where;
    QByteArray buffer(utf8.constData(), utf8.size());
    StyleSheet sheet = cutStyleUtf8(buffer, where, blocks);
    buffer = QByteArray();
    auto source = std::make_shared<SheetSource>();
    source->fileBytes = fileBytes;
    source->text = utf8;
    source->encoding = encoding;
    source->fileRestFrom = fileRestFrom;
    attachSource(sheet, std::move(where), std::move(source));
    return sheet;
}
