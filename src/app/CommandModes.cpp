#include "CommandModes.h"

#include "sheet/DocumentSave.h"
#include "sheet/SheetJson.h"
#include "sheet/StyleReader.h"
#include "validation/ValidationCommand.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int FileError = 1;
constexpr int UsageError = 2;

const QString KeepEmpty = QStringLiteral("keep-empty");
const QString DropComments = QStringLiteral("drop-comments");
const QString Json = QStringLiteral("json");
const QString Classic = QStringLiteral("classic");

// Exactly one file, or a usage message.
bool singleFile(const QCommandLineParser &parser, const QString &mode, QTextStream &err, QString *file)
{
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) {
        err << "velmara: --" << mode << " needs exactly one file.\n";
        return false;
    }
    *file = files.first();
    return true;
}

// What opening the file in the window would read; a web page without a style element
// gives an empty sheet here, with a note, rather than an error.
bool readSheet(const QString &file, SheetReadResult *result, QTextStream &err)
{
    *result = readSheetFile(file);
    if (result->status == SheetReadResult::Status::Failed) {
        err << "velmara: " << result->errorText << '\n';
        return false;
    }
    if (result->status == SheetReadResult::Status::NoStyleElement)
        err << "velmara: \"" << file << "\" has no style element.\n";
    err.flush();
    return true;
}

void writeBytes(QTextStream &out, const QByteArray &bytes)
{
    out.flush();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

int runDump(const QCommandLineParser &parser, QTextStream &out, QTextStream &err)
{
    QString file;
    if (!singleFile(parser, QStringLiteral("dump"), err, &file))
        return UsageError;
    SheetReadResult read;
    if (!readSheet(file, &read, err))
        return FileError;
    writeBytes(out, dumpSheetJson(read.sheet));
    return 0;
}

int runWrite(const QCommandLineParser &parser, QTextStream &out, QTextStream &err)
{
    const QString layoutName = parser.value(QStringLiteral("write"));
    Layout layout;
    if (layoutName == QLatin1String("single")) {
        layout = Layout::SingleLine;
    } else if (layoutName == QLatin1String("multi")) {
        layout = Layout::MultiLine;
    } else if (layoutName == QLatin1String("as-written")) {
        layout = Layout::AsWritten;
    } else {
        err << "velmara: --write takes 'single', 'multi' or 'as-written', not '" << layoutName << "'.\n";
        return UsageError;
    }
    QString file;
    if (!singleFile(parser, QStringLiteral("write"), err, &file))
        return UsageError;
    SheetReadResult read;
    if (!readSheet(file, &read, err))
        return FileError;
    const EmptyRules emptyRules = parser.isSet(KeepEmpty) ? EmptyRules::Keep : EmptyRules::Ignore;
    const Comments comments = parser.isSet(DropComments) ? Comments::Drop : Comments::Keep;
    writeBytes(out, styleSheetFileBytes(read.sheet, layout, emptyRules, read.encoding, comments));
    return 0;
}

// Its exit codes are what a build script tests: 1 for errors in a sheet, 2 for a file
// that cannot be read or bad usage.
int runValidate(const QCommandLineParser &parser, QTextStream &out, QTextStream &err)
{
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) {
        err << "velmara: --validate needs at least one file.\n";
        return UsageError;
    }
    const OutputFormat format = parser.isSet(Json) ? OutputFormat::Json : OutputFormat::Text;
    const ValidationRules rules = parser.isSet(Classic) ? ValidationRules::Original : ValidationRules::Today;
    return runValidationCommand(files, format, out, err, rules);
}

} // namespace

QList<CommandMode> commandModes()
{
    return {
        {QCommandLineOption(QStringLiteral("dump"),
                            QCoreApplication::translate("CommandLine", "Print what is read from the file as JSON.")),
         runDump},
        {QCommandLineOption(QStringLiteral("write"),
                            QCoreApplication::translate("CommandLine", "Print the file as it would be saved: one rule per line "
                                           "(single), one property per line (multi), or as the file "
                                           "was written (as-written)."),
                            QStringLiteral("single|multi|as-written")),
         runWrite},
        {QCommandLineOption(QStringLiteral("validate"),
                            QCoreApplication::translate("CommandLine", "Check the files and print one line per finding; exit 1 when "
                                           "errors were found, 2 when a file cannot be read.")),
         runValidate},
    };
}

QList<QCommandLineOption> commandModifiers()
{
    return {
        QCommandLineOption(KeepEmpty, QCoreApplication::translate("CommandLine", "With --write: keep rules without properties.")),
        QCommandLineOption(DropComments,
                           QCoreApplication::translate("CommandLine", "With --write single or multi: leave out the comments.")),
        QCommandLineOption(Json, QCoreApplication::translate("CommandLine", "With --validate: print the findings as one JSON array.")),
        QCommandLineOption(Classic, QCoreApplication::translate("CommandLine", "With --validate: apply the original rules only, not "
                                                   "today's CSS grammar.")),
        QCommandLineOption(QStringLiteral("verbose"),
                           QCoreApplication::translate("CommandLine", "Editor: print the browser engine's start-up and diagnostic messages.")),
    };
}
