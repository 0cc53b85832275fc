#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The window benchmarks' sheet: rules of one shape, numbered, each with a few properties.
inline QByteArray ruleText(int i)
{
    return QStringLiteral(".rule%1 a:hover, #id%1 > p { color: #%2; margin: %3px 2px; "
                          "font-family: Verdana, Arial, sans-serif; background: url(img%1.png) no-repeat; }\r\n")
        .arg(i)
        .arg(i % 0xFFFFFF, 6, 16, QLatin1Char('0'))
        .arg(i % 40)
        .toLatin1();
}

// Writes rules until the file reaches minBytes or holds maxRules rules; the number written.
inline int writeSheet(const QString &path, qint64 minBytes, int maxRules)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return 0;
    int rules = 0;
    while (f.size() < minBytes && rules < maxRules)
        f.write(ruleText(rules++));
    return rules;
}
