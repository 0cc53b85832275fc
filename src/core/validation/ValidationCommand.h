#pragma once

#include "core/validation/CSSValidate.h"
#include "core/validation/TError.h"

#include <QString>
#include <QStringList>

#include <functional>

class QTextStream;
struct StyleSheet;

enum class OutputFormat {
    Text, // one line per finding: FILE: SELECTOR: PROPERTY: VALUE: KIND: MESSAGE
    Json, // one array of objects for all files
};

// Reads one file into a sheet; false, with a reason, when the file cannot be read.
using SheetFileReader = std::function<bool(const QString &file, StyleSheet &sheet, QString &error)>;

// Validates each file, read as a web page or a style sheet by its extension, and prints
// its findings in report order. Returns 2 when a file could not be read, else 1 when any
// finding is an Error, else 0.
int runValidationCommand(const QStringList &files, OutputFormat fmt, QTextStream &out, QTextStream &err,
                         ValidationRules rules = ValidationRules::Today);

// The same with another way of reading the files.
// Validates each file and prints its findings in report order. Returns 2 when a
// file could not be read, else 1 when any finding is an Error, else 0.
int runValidationCommand(const QStringList &files, OutputFormat fmt, QTextStream &out, QTextStream &err,
                         const SheetFileReader &reader, ValidationRules rules = ValidationRules::Today);

// The text line of one finding; line breaks and other control characters become spaces
// so that every finding stays on one line.
QString findingTextLine(const QString &file, const TError &finding);
// The JSON object of one finding, keys in the order of the record.
QString findingJsonObject(const QString &file, const TError &finding);
