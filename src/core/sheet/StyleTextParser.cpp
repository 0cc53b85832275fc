#include "StyleTextParser.h"

#include "RuleCutter.h"
#include "StyleTextPasses.h"

namespace {

using namespace StyleText;

template<typename C>
StyleSheet parseInPlace(C *s, qsizetype n)
{
    const qsizetype nul = indexOfChar(s, n, 0, '\0');
    if (nul >= 0)
        n = nul;
    if (contains(s, n, "<!--", 0))
        n = dropMarkers(s, n, "<!--");
    if (contains(s, n, "-->", 2))
        n = dropMarkers(s, n, "-->");
    const Span body = trimmed(s, Span{0, n});
    s += body.from;
    n = body.to - body.from;
    if (indexOfChar(s, n, 0, '<') >= 0 && indexOfChar(s, n, 0, '>') >= 0)
        n = dropTags(s, n);
    if (contains(s, n, "/*", 1))
        n = dropComments(s, n);
    if (contains(s, n, "@import", 0))
        n = dropImports(s, n);
    StyleSheet sheet;
    // Each rule ends at a "}": reserving that many spares the list's growth, which for a
    // moment holds the rules twice.
    sheet.rules.reserve(countChar(s, n, '}') + 1);
    RuleCutter<C>(s, n, sheet.rules).run();
    return sheet;
}

} // namespace

StyleSheet ParseStyleText(const QString &text)
{
    QString buffer = text;
    return parseInPlace(reinterpret_cast<char16_t *>(buffer.data()), buffer.size());
}

StyleSheet parseStyleUtf8(QByteArray &&utf8)
{
    QByteArray buffer = std::move(utf8);
    return parseInPlace(buffer.data(), buffer.size());
}
