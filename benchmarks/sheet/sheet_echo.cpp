// Reads a style sheet with the reader and prints it back as plain CSS, one rule per line,
// so that a CSS engine can compare what was read with the original.
// Usage: velmara_sheet_echo FILE
#include "core/sheet/StyleReader.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: velmara_sheet_echo FILE\n", stderr);
        return 2;
    }
    const SheetReadResult read = readSheetFile(QString::fromLocal8Bit(argv[1]));
    if (!read.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(read.errorText));
        return 1;
    }
    QByteArray out;
    for (const SelectorRule &rule : read.sheet.rules) {
        if (rule.isVerbatim()) {
            out += rule.verbatim.toUtf8();
        } else {
            out += rule.selector.toUtf8() + " {";
            for (const PropertyEntry &entry : rule.entries)
                out += ' ' + entry.name().toUtf8() + ": " + entry.value().toUtf8() + ';';
            out += " }";
        }
        out += '\n';
    }
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return 0;
}
