/*
 * Searches and trims text, prepares captions and numbers for display, and resolves or creates file
 * names. The functions hold no shared state, and the text ones return a changed copy. FindWildcard
 * also reports through its start argument, and MakePreviewTempFileName leaves a new file on disk.
 */
#include "core/util/TextHelpers.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Only ASCII letters fold: other characters match nothing but themselves.
inline char16_t foldAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

qsizetype indexOfPiece(const QString &text, const QString &piece, qsizetype from, bool ignoreCase)
{
    if (!ignoreCase)
        return text.indexOf(piece, from, Qt::CaseSensitive);
    const qsizetype n = text.size();
    const qsizetype m = piece.size();
    const char16_t *t = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *p = reinterpret_cast<const char16_t *>(piece.constData());
    // An empty piece, from a star at either end or two in a row, matches on the spot with no
    // length.
    if (m == 0)
        return from <= n ? from : -1;
    const char16_t first = foldAscii(p[0]);
    for (qsizetype i = from; i + m <= n; ++i) {
        if (foldAscii(t[i]) != first)
            continue;
        qsizetype k = 1;
        while (k < m && foldAscii(t[i + k]) == foldAscii(p[k]))
            ++k;
        if (k == m)
            return i;
    }
    return -1;
}

} // namespace

int FindWildcard(const QString &text, const QString &pattern, int &start)
{
    // The sign carries the case mode and the rest the position, so -5 means index 4, ignoring
    // case. Widening to qint64 keeps qAbs valid for the smallest int.
    const bool ignoreCase = start < 0;
    const qsizetype from = qsizetype(qAbs(qint64(start))) - 1;
    start = 0;
    if (text.isEmpty() || pattern.isEmpty() || from < 0 || from >= text.size())
        return 0;
    const QStringList pieces = pattern.split(QLatin1Char('*'));
    qsizetype matchStart = -1;
    qsizetype pos = from;
    for (const QString &piece : pieces) {
        const qsizetype at = indexOfPiece(text, piece, pos, ignoreCase);
        // No retry from a later start is needed: if a piece is missing after the earliest possible
        // position, it is missing after later ones too.
        if (at < 0)
            return 0;
        if (matchStart < 0)
            matchStart = at;
        pos = at + piece.size();
    }
    // For "{*}" in "a{b}" from 1, "{" is found at 1 and "}" at 3, so pos is 4, the length 3 and
    // start becomes 2. A pattern of stars alone has length 0 and counts as no match.
    const qsizetype length = pos - matchStart;
    if (length <= 0)
        return 0;
    start = int(matchStart + 1);
    return int(length);
}

QString trimControls(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from).unicode() <= 0x20)
        ++from;
    while (to > from && text.at(to - 1).unicode() <= 0x20)
        --to;
    return text.mid(from, to - from);
}

QString RemoveImportant(const QString &text)
{
    QString result = text;
    result.remove(QLatin1Char('!'));
    result.remove(QLatin1String("important"), Qt::CaseSensitive);
    return trimControls(result);
}

QString EscapeAmpersands(const QString &text)
{
    QString result = text;
    return result.replace(QLatin1String("&"), QLatin1String("&&"));
}

QString UnescapeAmpersands(const QString &text)
{
    QString result = text;
    return result.replace(QLatin1String("&&"), QLatin1String("&"));
}

QString ExpandLongPathName(const QString &path)
{
    QString bare = path;
    const bool trailing = bare.size() > 1 && (bare.endsWith(QLatin1Char('/')) || bare.endsWith(QDir::separator()));
    if (trailing)
        bare.chop(1);
    if (bare.isEmpty() || bare == QLatin1String("/"))
        return path;
    const QFileInfo info(bare);
    // isSymLink lets a dangling link through, for which exists() is false.
    if (!info.exists() && !info.isSymLink())
        return path;
    QString result = QDir::cleanPath(info.absoluteFilePath());
    if (trailing && !result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result;
}

QString MakePreviewTempFileName(const QString &tempDir)
{
    QString dir = tempDir;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    // A bound, so that a full or hostile folder ends the search.
    for (int n = 1; n <= 100000; ++n) {
        const QString name = dir + QStringLiteral("csstemp%1.htm").arg(n);
        QFile file(name);
        // NewOnly is O_CREAT|O_EXCL: it fails on an existing file and on any link.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            file.close();
            return name;
        }
        // If the name is taken, the next number is tried; if nothing is there, creation failed for
        // another reason and further numbers would not help.
        if (!QFileInfo(name).isSymLink() && !QFileInfo::exists(name))
            return QString(); // the folder itself refuses files
    }
    return QString();
}

// Up to `decimals` places, trailing zeros dropped.
QString shortNumber(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    // Without this test, 10 with no decimals would lose its own zero and become 1.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A small negative value ends up here: -0.001 with 2 decimals is "-0.00", then "-0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}
