/*
 * Runs the validation rules over a list of files and writes the findings as text or JSON. The
 * overload without a reader wraps readSheetFile() in one and passes it to the other, which does
 * the work. For each file the reader fills a fresh sheet, RunValidation() turns that into
 * findings, and one of the two finding functions formats each of them. Reader failures go to err
 * and findings to out, while flags kept across the files decide the return value.
 */
#include "core/validation/ValidationCommand.h"

#include "core/validation/CSSValidate.h"
#include "core/sheet/StyleReader.h"
#include "core/sheet/StyleSheet.h"

#include <QTextStream>

namespace {

QString oneLine(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        // Replaced one for one, so a carriage return with a line feed leaves two spaces.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    }
    return result;
}

QString jsonString(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20 || c.isSurrogate())
                // A lone surrogate would not survive UTF-8; its escape does.
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

} // namespace

QString findingTextLine(const QString &file, const TError &e)
{
    const QString sep = QStringLiteral(": ");
    return oneLine(file) + sep + oneLine(e.SelectorText) + sep + oneLine(e.PropertyName) + sep
        + oneLine(e.ValueText) + sep + findingKindName(e.Kind) + sep + oneLine(e.Message);
}

QString findingJsonObject(const QString &file, const TError &e)
{
    // One arg() call with all seven texts fills the places in a single pass. Chained calls would
    // also replace a "%2" that came in with a file name or a value.
    return QStringLiteral("{\"file\": %1, \"selector\": %2, \"property\": %3, \"value\": %4, "
                          "\"index\": %5, \"message\": %6, \"kind\": %7}")
        .arg(jsonString(file), jsonString(e.SelectorText), jsonString(e.PropertyName),
             jsonString(e.ValueText), QString::number(e.SelectorIndex), jsonString(e.Message),
             jsonString(findingKindName(e.Kind)));
}

int runValidationCommand(const QStringList &files, OutputFormat fmt, QTextStream &out, QTextStream &err,
                         const SheetFileReader &reader, ValidationRules rules)
{
    bool unreadable = false;
    bool anyError = false;
    bool firstJson = true;
    if (fmt == OutputFormat::Json)
        out << '[';
    for (const QString &file : files) {
        StyleSheet sheet;
        QString reason;
        if (!reader(file, sheet, reason)) {
            err << oneLine(file) << ": " << oneLine(reason) << Qt::endl;
            // The remaining files are still checked. The flag outlasts them, so 2 wins over 1 at
            // the end.
            unreadable = true;
            continue;
        }
        const ValidationFindings findings = RunValidation(sheet, rules);
        for (const TError &e : findings) {
            anyError = anyError || e.Kind == FindingKind::Error;
            if (fmt == OutputFormat::Json) {
                out << (firstJson ? "\n  " : ",\n  ") << findingJsonObject(file, e);
                firstJson = false;
            } else {
                out << findingTextLine(file, e) << '\n';
            }
        }
    }
    // With no finding firstJson is still true and the output is "[]", so the array is complete
    // even when no file could be read.
    if (fmt == OutputFormat::Json)
        out << (firstJson ? "]" : "\n]") << '\n';
    out.flush();
    if (unreadable)
        return 2;
    return anyError ? 1 : 0;
}

int runValidationCommand(const QStringList &files, OutputFormat fmt, QTextStream &out, QTextStream &err,
                         ValidationRules rules)
{
    const SheetFileReader reader = [](const QString &file, StyleSheet &sheet, QString &error) {
        SheetReadResult result = readSheetFile(file);
        // Only Failed stops a file here; with another status the sheet is checked as it was read,
        // even if it is empty.
        if (result.status == SheetReadResult::Status::Failed) {
            error = result.errorText;
            return false;
        }
        // A web page without a style element has nothing to check.
        sheet = std::move(result.sheet);
        return true;
    };
    return runValidationCommand(files, fmt, out, err, reader, rules);
}
