/*
 * Holds the colour dialog's rules as functions without state: trimming what is typed into the
 * number fields, mapping hue, saturation and luminosity to pixel positions and back, colouring the
 * hue/saturation picture and splitting hint texts into lines. Pixel positions are rounded through
 * roundHalfEven, while the picture is computed in floating point.
 */
#include "core/color/ColorDialogRules.h"

#include "core/color/ColorConversions.h"

#include <algorithm>
#include <cmath>

namespace ColorDialogRules {

int fieldNumber(QStringView text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0 ? value : 0;
}

QString limitRgbField(const QString &text)
{
    QString limited = text.left(3);
    bool ok = false;
    // A failed toInt yields 0, so text that is no number passes through. The cut comes first:
    // "1234" becomes "123", not "255".
    if (limited.toInt(&ok) >= 256 && ok)
        limited = QStringLiteral("255");
    return limited;
}

QString limitScaleField(const QString &text, int max)
{
    bool ok = false;
    if (text.toInt(&ok) > max && ok)
        return QString::number(max);
    return text;
}

QString withoutLeadingZero(const QString &text)
{
    // One zero goes per call, so "007" becomes "07"; a lone "0" stays.
    if (text.size() > 1 && text.startsWith(QLatin1Char('0')))
        return text.mid(1);
    return text;
}

int locatorLeft(int hue)
{
    return int(roundHalfEven(qint64(hue) * MatrixWidth, 240)) - 10;
}

int locatorTop(int sat)
{
    return MatrixHeight - 10 - int(roundHalfEven(qint64(sat) * MatrixHeight, 240));
}

int pointerTop(int lum)
{
    return BarHeight - int(roundHalfEven(qint64(lum) * BarHeight, 240));
}

int lumAtPointerTop(int top)
{
    // Top 2 gives 240 - 3 = 237, and pointerTop(237) is 187 - 185 = 2 again.
    return 240 - int(roundHalfEven(qint64(top) * 240, BarHeight));
}

int barLum(int n)
{
    // The last line is forced to full luminosity, as the formula would give only 239 for n = 186.
    if (n >= BarHeight - 1)
        return 240;
    return int(roundHalfEven(qint64(n) * 240, BarHeight));
}

bool isWebSafeText(QStringView red, QStringView green, QStringView blue)
{
    static const QString levels[] = {
        QStringLiteral("0"),   QStringLiteral("51"),  QStringLiteral("102"),
        QStringLiteral("153"), QStringLiteral("204"), QStringLiteral("255"),
    };
    const auto isLevel = [](QStringView text) {
        return std::any_of(std::begin(levels), std::end(levels),
                           [text](const QString &level) { return text == level; });
    };
    return isLevel(red) && isLevel(green) && isLevel(blue);
}

namespace {

double hueChannel(double p, double q, double t)
{
    if (t < 0)
        t += 1;
    else if (t > 1)
        t -= 1;
    if (6 * t < 1)
        return p + (q - p) * 6 * t;
    if (2 * t < 1)
        return q;
    if (3 * t < 2)
        return p + (q - p) * (2.0 / 3.0 - t) * 6;
    return p;
}

int toComponent(double v)
{
    return std::clamp(int(std::lround(v * 255)), 0, 255);
}

} // namespace

Color matrixColor(int x, int y)
{
    x = std::clamp(x, 0, MatrixWidth - 1);
    y = std::clamp(y, 0, MatrixHeight - 1);
    const double h = double(x) / MatrixWidth;
    const double s = 1.0 - double(y) / MatrixHeight;
    // With luminosity fixed at one half, q is (1 + s) / 2 and p its complement; the top-left pixel
    // gives q = 1, p = 0 and comes out pure red.
    const double q = 0.5 * (1 + s);
    const double p = 1 - q;
    return rgbColor(toComponent(hueChannel(p, q, h + 1.0 / 3)), toComponent(hueChannel(p, q, h)),
                    toComponent(hueChannel(p, q, h - 1.0 / 3)));
}

TransientHintText shapeTransientHint(const QString &text)
{
    TransientHintText hint;
    hint.text = text;
    hint.lineCount = int(text.count(QLatin1Char('\r'))) + 1;
    // Only a hint of several lines gets a closing carriage return and the length limit. "A",
    // return, "B" therefore counts three lines, the last one empty, and the count is taken again
    // because the cut may drop returns.
    if (hint.lineCount > 1) {
        hint.text.append(QLatin1Char('\r'));
        hint.text.truncate(HintMaxLength);
        hint.lineCount = int(hint.text.count(QLatin1Char('\r'))) + 1;
    }
    hint.lines = hint.text.split(QLatin1Char('\r'));
    for (QString &line : hint.lines)
        line.remove(QLatin1Char('\n'));
    return hint;
}

} // namespace ColorDialogRules
