#include "editors/CurrentValue.h"

#include "editors/EditorColor.h"
#include "util/TextHelpers.h"

#include <QStringList>

namespace {

bool allHexDigits(const QString &text)
{
    for (const QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9'))
              || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
              || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    }
    return true;
}

int wholeNumberOr255(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 255;
}

// n / 100 * 255 rounded half to even, in integers so that 30% gives exactly 76.
int percentOf255(int percent)
{
    const qint64 scaled = qint64(percent) * 255;
    qint64 quotient = scaled / 100;
    qint64 remainder = scaled % 100;
    if (remainder < 0) {
        quotient -= 1;
        remainder += 100;
    }
    if (remainder > 50 || (remainder == 50 && (quotient & 1)))
        quotient += 1;
    return int(quotient);
}

int rgbComponent(const QString &field)
{
    if (field.contains(QLatin1Char('%'))) {
        QString number = field;
        number.remove(QLatin1Char('%'));
        return percentOf255(wholeNumberOr255(number.trimmed())) & 0xFF;
    }
    return wholeNumberOr255(field) & 0xFF;
}

} // namespace

bool readColorWord(const QString &word, quint32 *color)
{
    QString v = word;
    v.remove(QLatin1Char('#'));
    if (v.size() == 6 && allHexDigits(v))
        return EditorColor::fromHex(v, color);
    if (v.size() == 3 && allHexDigits(v)) {
        const QString doubled = QString(v.at(0)) + v.at(0) + v.at(1) + v.at(1) + v.at(2) + v.at(2);
        return EditorColor::fromHex(doubled, color);
    }
    v = v.toLower();
    v.remove(QLatin1Char(' '));
    if (v.contains(QLatin1String("rgb("))) {
        v.remove(QLatin1String("rgb("));
        v.remove(QLatin1Char(')'));
        const QStringList fields = v.split(QLatin1Char(','));
        if (fields.size() != 3)
            return false;
        *color = EditorColor::pack(rgbComponent(fields.at(0).trimmed()),
                                   rgbComponent(fields.at(1).trimmed()),
                                   rgbComponent(fields.at(2).trimmed()));
        return true;
    }
    return EditorColor::fromName(v, color);
}

quint32 GetCurrentColor(const QString &line)
{
    // Without a colon the whole line is the value.
    const QString value = line.mid(line.indexOf(QLatin1Char(':')) + 1);
    quint32 color = EditorColor::White;
    if (!readColorWord(RemoveImportant(value), &color))
        return EditorColor::White;
    return color;
}

NumberAndUnit GetCurrentNumber(const QString &line)
{
    const QString v = RemoveImportant(line);
    const QString value = v.mid(v.indexOf(QLatin1Char(':')) + 1).trimmed();
    if (value.isEmpty())
        return {QStringLiteral("0"), -1};
    return splitNumberAndUnit(value);
}

QString composeColorText(quint32 color, ColorNotation notation)
{
    if (notation == ColorNotation::Rgb) {
        return QStringLiteral("rgb(%1,%2,%3)")
            .arg(EditorColor::red(color))
            .arg(EditorColor::green(color))
            .arg(EditorColor::blue(color));
    }
    return QLatin1Char('#') + EditorColor::toHex(color);
}
