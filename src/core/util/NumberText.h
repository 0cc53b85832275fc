#pragma once

#include <QString>

// A number as style text writes it: up to `decimals` places, trailing zeros dropped:
// 1.5, 2, -0.25 ("-0" is "0").
QString shortNumber(double value, int decimals);
