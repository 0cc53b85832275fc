/*
 * Turns names, texts and paths into pieces of an HTML page: tags, class attributes, style element
 * content and file addresses. startTag and endTag put a name through safeName and the same test,
 * so for one name both give a real tag or both give visible text.
 */
#include "core/preview/PreviewMarkup.h"

#include "core/util/CharClass.h"

#include <QDir>
#include <QUrl>

namespace PreviewMarkup {

namespace {

// Characters that end or break out of a tag or attribute name, or start an entity.
bool endsName(QChar c)
{
    const char16_t u = c.unicode();
    if (u <= 0x20 || u == 0x7f || c.isSpace())
        return true;
    switch (u) {
    case '/': case '>': case '<': case '"': case '\'': case '=': case '&': case '`':
        return true;
    default:
        return false;
    }
}

// "<!" and "<?" open comments and processing instructions rather than elements.
bool opensMarkup(const QString &name)
{
    return !name.isEmpty() && (name.front() == u'!' || name.front() == u'?');
}

bool isScriptName(const QString &name)
{
    return name.compare(QLatin1String("script"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Keeps the part before the first character that ends a name: "a b" gives "a", and "!x" gives an
// empty string.
QString safeName(const QString &name)
{
    qsizetype end = 0;
    while (end < name.size() && !endsName(name.at(end)))
        ++end;
    QString result = name.left(end);
    if (opensMarkup(result))
        return QString();
    return result;
}

QString startTag(const QString &name, const QString &attributes)
{
    const QString safe = safeName(name);
    // A name that was cut must start with a letter: "a/b" opens an "a" element, while "1/b" is
    // shown as text. In a real tag the attributes are inserted unchanged, so they must arrive
    // escaped, as classAttribute returns them.
    const bool element = !safe.isEmpty() && !isScriptName(safe)
        && (safe.size() == name.size() || CharClass::isAsciiLetter(safe.front()));
    if (!element)
        return escaped(QLatin1Char('<') + name) + attributes.toHtmlEscaped() + QLatin1String("&gt;");
    return QLatin1Char('<') + safe + attributes + QLatin1Char('>');
}

QString endTag(const QString &name)
{
    const QString safe = safeName(name);
    const bool element = !safe.isEmpty() && !isScriptName(safe)
        && (safe.size() == name.size() || CharClass::isAsciiLetter(safe.front()));
    if (!element)
        return QLatin1String("&lt;/") + escaped(name) + QLatin1String("&gt;");
    return QLatin1String("</") + safe + QLatin1Char('>');
}

QString classAttribute(const QString &value)
{
    return QLatin1String(" CLASS=\"") + escaped(value) + QLatin1Char('"');
}

QString styleElementText(const QString &sheetText)
{
    static const QLatin1String end("</style");
    qsizetype at = sheetText.indexOf(end, 0, Qt::CaseInsensitive);
    if (at < 0)
        return sheetText;
    QString out;
    out.reserve(sheetText.size() + 16);
    qsizetype from = 0;
    while (at >= 0) {
        out += QStringView(sheetText).mid(from, at - from);
        // Only "</" is replaced, and the rest is copied in its own case: "x</STYLE" becomes
        // "x<\/STYLE". HTML sees no end tag there, and a CSS string still reads "\/" as "/".
        out += QLatin1String("<\\/");
        from = at + 2;
        at = sheetText.indexOf(end, from, Qt::CaseInsensitive);
    }
    out += QStringView(sheetText).mid(from);
    return out;
}

QString fileAddress(const QString &path)
{
    return QUrl::fromLocalFile(QDir::fromNativeSeparators(path)).toString(QUrl::FullyEncoded);
}

QString folderAddress(const QString &folder)
{
    QString f = QDir::fromNativeSeparators(folder);
    // Without the final slash a browser would resolve "x.png" against the parent: base "/a/b"
    // gives "/a/x.png", "/a/b/" gives "/a/b/x.png".
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return fileAddress(f);
}

} // namespace PreviewMarkup
