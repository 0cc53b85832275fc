#pragma once

#include <QString>

class QPrinter;

// Prints the sheet text on the printer: the given font family at 9 points, black, word
// wrapped in the page less 200 device pixels on every side, as many pages as it takes,
// one job without a title.
void PrintStyleSheet(QPrinter &printer, const QString &text, const QString &fontFamily);
