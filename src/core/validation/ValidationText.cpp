/*
 * Cuts at-rule names and selectors down to the parts that validation rules test, working on the
 * text character by character without a full parse.
 */
#include "core/validation/ValidationText.h"

#include "core/util/AsciiText.h"

QString atKeywordOf(QStringView text)
{
    if (text.startsWith(QLatin1Char('@')))
        text = text.mid(1);
    qsizetype end = 0;
    // Stops at the first other character, so "@-webkit-keyframes x" gives "-webkit-keyframes" and
    // "@ media" gives an empty name.
    while (end < text.size() && (text.at(end).isLetterOrNumber() || text.at(end) == QLatin1Char('-')
                                 || text.at(end) == QLatin1Char('_')))
        ++end;
    return AsciiText::toLower(text.left(end));
}

QString selectorOutsideQuotes(const QString &selector)
{
    QString out = selector;
    QChar quote;
    int brackets = 0;
    for (qsizetype k = 0; k < out.size(); ++k) {
        const QChar c = out.at(k);
        // An escaped quote or bracket neither opens nor closes anything.
        if (c == QLatin1Char('\\') && k + 1 < out.size()) {
            ++k;
            continue;
        }
        // Tested before the brackets, so a "]" inside a string does not end the attribute
        // selector.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out[k] = QLatin1Char(' ');
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            out[k] = QLatin1Char(' ');
        } else if (c == QLatin1Char('[')) {
            ++brackets;
        } else if (c == QLatin1Char(']') && brackets > 0) {
            --brackets;
        } else if (brackets > 0) {
            out[k] = QLatin1Char(' ');
        }
    }
    return out;
}
