#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

// A promise of the code under test that did not hold: say which, show the input, stop.
#define FUZZ_CHECK(condition, what, shown)                                                     \
    do {                                                                                      \
        if (!(condition)) {                                                                   \
            std::fprintf(stderr, "broken: %s\n%s\n", what, QString(shown).toUtf8().constData()); \
            std::abort();                                                                     \
        }                                                                                     \
    } while (false)

inline QByteArray fuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

inline QString fuzzText(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Splits the input at its first line break into two texts (the second empty without one).
inline std::pair<QString, QString> fuzzTwoTexts(const QString &text)
{
    const qsizetype cut = text.indexOf(QLatin1Char('\n'));
    if (cut < 0)
        return {text, QString()};
    return {text.left(cut), text.mid(cut + 1)};
}

// Qt's warnings about odd input (names holding a character 0 ...) are expected here and
// would only slow the run down.
inline const bool fuzzQuiet = [] {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return true;
}();
