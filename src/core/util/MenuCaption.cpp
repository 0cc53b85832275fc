/*
 * Doubles and halves ampersands for menu text, and rebuilds a path that names something on disk.
 */
#include "core/util/MenuCaption.h"

#include <QDir>
#include <QFileInfo>

QString EscapeAmpersands(const QString &text)
{
    QString result = text;
    return result.replace(QLatin1String("&"), QLatin1String("&&"));
}

QString UnescapeAmpersands(const QString &text)
{
    QString result = text;
    // Pairs are taken left to right without overlap: "&&&&" becomes "&&", and a lone "&" stays.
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
    // exists() follows links, so a link whose target is gone needs the second test.
    if (!info.exists() && !info.isSymLink())
        return path;
    QString result = QDir::cleanPath(info.absoluteFilePath());
    if (trailing && !result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result;
}
