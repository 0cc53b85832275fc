#pragma once

#include <QLatin1String>
#include <QStringView>

#include <cstddef>

// Whether text equals one of the words exactly (letter case counts). The words are
// literals, so that each length is known without counting.
template<size_t... N>
bool isOneOf(QStringView text, const char (&...words)[N])
{
    return ((text == QLatin1String(words, qsizetype(N - 1))) || ...);
}
