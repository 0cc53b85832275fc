/*
 * Defines the modes that work without a window and what each does with its arguments. commandModes
 * pairs each option with its run function, and commandModifiers lists the options those functions
 * look up by name in the parser. A run function checks its usage first, then reads or processes
 * the files, and returns the process exit code. Results go to standard output and messages to the
 * error stream, so output can be piped.
 */
#include "app/CommandModes.h"

#include "core/search/ReplaceInFile.h"
#include "core/sheet/DocumentSave.h"
#include "core/sheet/SheetJson.h"
#include "core/sheet/StyleReader.h"
#include "core/validation/ValidationCommand.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

// Used by dump and write. Replace reports an unreadable file with UsageError instead, because
// there 1 means that nothing matched.
constexpr int FileError = 1;
constexpr int UsageError = 2;

// These names serve both the option definitions at the end and the lookups in the run functions;
// the parser finds an option only if the two agree.
const QString KeepEmpty = QStringLiteral("keep-empty");
const QString DropComments = QStringLiteral("drop-comments");
const QString Json = QStringLiteral("json");
const QString Classic = QStringLiteral("classic");
const QString Replace = QStringLiteral("replace");
const QString Regex = QStringLiteral("regex");
const QString MatchCase = QStringLiteral("case");
const QString WholeWord = QStringLiteral("whole-word");
const QString Selectors = QStringLiteral("selectors");
const QString LayoutOption = QStringLiteral("layout");

// A layout by its name on the command line, or a usage message naming the option.
std::optional<Layout> layoutNamed(const QString &name, const QString &option, QTextStream &err)
{
    // The match is exact, letter case included: "Multi" is refused.
    if (name == QLatin1String("single"))
        return Layout::SingleLine;
    if (name == QLatin1String("multi"))
        return Layout::MultiLine;
    if (name == QLatin1String("as-written"))
        return Layout::AsWritten;
    // The option's name is passed in because both --write and --layout take a layout.
    err << "velmara: --" << option << " takes 'single', 'multi' or 'as-written', not '" << name << "'.\n";
    return std::nullopt;
}

// Exactly one file, or a usage message.
bool singleFile(const QCommandLineParser &parser, const QString &mode, QTextStream &err, QString *file)
{
    const QStringList files = parser.positionalArguments();
    // Option values are not positional: "--write multi a.css" leaves just a.css here. The output
    // parameter is set only on success.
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
    // Only Failed stops the mode. After NoStyleElement the caller goes on with the sheet it got
    // and can still exit with 0.
    if (result->status == SheetReadResult::Status::Failed) {
        err << "velmara: " << result->errorText << '\n';
        return false;
    }
    if (result->status == SheetReadResult::Status::NoStyleElement)
        err << "velmara: \"" << file << "\" has no style element.\n";
    // Flushed now so that the note appears before the sheet, which goes out by another stream.
    err.flush();
    return true;
}

// Writes past the text stream, which would encode the text anew, so the bytes keep the encoding
// they were made in. The stream is flushed first to keep earlier text ahead of them, and stdout
// afterwards because fwrite has a buffer of its own.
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
    // The value of --write is the layout, not the file. It is checked before the file is opened,
    // so a bad name gives exit code 2 even when the file does not exist.
    const std::optional<Layout> layout = layoutNamed(parser.value(QStringLiteral("write")), QStringLiteral("write"), err);
    if (!layout)
        return UsageError;
    QString file;
    if (!singleFile(parser, QStringLiteral("write"), err, &file))
        return UsageError;
    SheetReadResult read;
    if (!readSheet(file, &read, err))
        return FileError;
    // Without modifiers, rules that count as empty are left to EmptyRules::Ignore and comments are
    // kept; runReplace uses the same defaults.
    const EmptyRules emptyRules = parser.isSet(KeepEmpty) ? EmptyRules::Keep : EmptyRules::Ignore;
    const Comments comments = parser.isSet(DropComments) ? Comments::Drop : Comments::Keep;
    // The encoding found on reading is passed back in, so the output is not turned into UTF-8 on
    // the way.
    writeBytes(out, styleSheetFileBytes(read.sheet, *layout, emptyRules, read.encoding, comments));
    return 0;
}

// velmara --replace FIND REPLACE FILE: Replace All without a window. Its exit codes tell a
// script whether anything changed: 0 replaced, 1 nothing matched, 2 the file cannot be
// read, a bad regular expression or bad usage.
int runReplace(const QCommandLineParser &parser, QTextStream &out, QTextStream &err)
{
    FileReplaceRequest request;
    // The text to find is the option's own value, so the replacement and the file remain as
    // positional arguments: "--replace red blue a.css" gives find "red" and rest "blue", "a.css".
    request.find = parser.value(Replace);
    const QStringList rest = parser.positionalArguments();
    if (rest.size() != 2) {
        err << "velmara: --replace needs the text to find, its replacement and exactly one file.\n";
        return UsageError;
    }
    // Only the text to find must not be empty; an empty replacement is let through.
    if (request.find.isEmpty()) {
        err << "velmara: --replace needs a text to find.\n";
        return UsageError;
    }
    request.replacement = rest.at(0);
    const QString file = rest.at(1);
    // Without --layout the request keeps the layout it was constructed with.
    if (parser.isSet(LayoutOption)) {
        const std::optional<Layout> layout = layoutNamed(parser.value(LayoutOption), LayoutOption, err);
        if (!layout)
            return UsageError;
        request.layout = *layout;
    }
    // setFlag clears the flag when the option is absent, so the three flags depend on the command
    // line alone.
    request.options.setFlag(SearchOption::RegularExpression, parser.isSet(Regex));
    request.options.setFlag(SearchOption::MatchCase, parser.isSet(MatchCase));
    request.options.setFlag(SearchOption::WholeWord, parser.isSet(WholeWord));
    request.scope = parser.isSet(Selectors) ? ReplaceScope::ValuesAndSelectors : ReplaceScope::Values;
    request.emptyRules = parser.isSet(KeepEmpty) ? EmptyRules::Keep : EmptyRules::Ignore;
    request.comments = parser.isSet(DropComments) ? Comments::Drop : Comments::Keep;

    const FileReplaceResult result = replaceInFile(file, request);
    // Both failures return before any bytes are written, so standard output stays empty for them.
    // The two remaining outcomes share the code below.
    switch (result.status) {
    case FileReplaceResult::Status::BadPattern:
        err << "velmara: invalid regular expression '" << request.find << "': " << result.errorText << '\n';
        return UsageError;
    case FileReplaceResult::Status::Unreadable:
        err << "velmara: " << result.errorText << '\n';
        return UsageError;
    case FileReplaceResult::Status::Replaced:
    case FileReplaceResult::Status::NothingMatched:
        break;
    }
    if (result.noStyleElement)
        err << "velmara: \"" << file << "\" has no style element.\n";
    // The sheet is printed either way, so that a pipe never ends up with an empty file.
    writeBytes(out, result.bytes);
    // Checked after the sheet is printed, so a script can get exit code 1 together with complete
    // output.
    if (result.status == FileReplaceResult::Status::NothingMatched) {
        err << "velmara: \"" << request.find << "\" was not found.\n";
        return 1;
    }
    // The count goes to the error stream; on standard output it would become part of the sheet.
    err << "velmara: " << SheetReplace::replacedText(result.count) << '\n';
    return 0;
}

// Its exit codes are what a build script tests: 1 for errors in a sheet, 2 for a file
// that cannot be read or bad usage.
int runValidate(const QCommandLineParser &parser, QTextStream &out, QTextStream &err)
{
    const QStringList files = parser.positionalArguments();
    // Unlike dump and write, this mode takes several files in one run.
    if (files.isEmpty()) {
        err << "velmara: --validate needs at least one file.\n";
        return UsageError;
    }
    const OutputFormat format = parser.isSet(Json) ? OutputFormat::Json : OutputFormat::Text;
    const ValidationRules rules = parser.isSet(Classic) ? ValidationRules::Original : ValidationRules::Today;
    // The exit code comes from the validation command and is passed on unchanged.
    return runValidationCommand(files, format, out, err, rules);
}

} // namespace

// An entry added here is picked up by the raw scan, the parser and the dispatch in
// CommandLine.cpp, which all go through this list. An option with a value name, such as write,
// takes the next argument as its value; dump and validate have none, so what follows them stays
// positional.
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
        {QCommandLineOption(Replace,
                            QCoreApplication::translate("CommandLine", "Replace every <find> in the property values with the next "
                                           "argument, as Replace All does, and print the sheet as Save "
                                           "would write it; the file itself is not changed (velmara "
                                           "--replace FIND REPLACE FILE; put -- before a REPLACE that "
                                           "starts with -). Reports how many places were replaced; exit 1 "
                                           "when nothing matched, 2 when the file cannot be read or the "
                                           "expression is bad."),
                            QStringLiteral("find")),
         runReplace},
    };
}

// The parser accepts each modifier with any mode, and a mode ignores those it does not look up:
// "--dump --json a.css" runs as a plain dump. None of the run functions reads verbose; listing it
// keeps the parser from rejecting it as unknown beside a mode.
QList<QCommandLineOption> commandModifiers()
{
    return {
        QCommandLineOption(KeepEmpty, QCoreApplication::translate("CommandLine", "With --write or --replace: keep rules without properties.")),
        QCommandLineOption(DropComments,
                           QCoreApplication::translate("CommandLine", "With --write or --replace, single or multi: leave out the "
                                                                      "comments.")),
        QCommandLineOption(Regex, QCoreApplication::translate("CommandLine", "With --replace: <find> is a regular expression; "
                                                                             "REPLACE may name its groups as \\1 to \\9.")),
        QCommandLineOption(MatchCase, QCoreApplication::translate("CommandLine", "With --replace: match letter case.")),
        QCommandLineOption(WholeWord, QCoreApplication::translate("CommandLine", "With --replace: match whole words only.")),
        QCommandLineOption(Selectors, QCoreApplication::translate("CommandLine", "With --replace: replace in selectors too, "
                                                                                 "not only in property values.")),
        QCommandLineOption(LayoutOption,
                           QCoreApplication::translate("CommandLine", "With --replace: the layout to print, as for --write "
                                                                      "(default as-written)."),
                           QStringLiteral("single|multi|as-written")),
        QCommandLineOption(Json, QCoreApplication::translate("CommandLine", "With --validate: print the findings as one JSON array.")),
        QCommandLineOption(Classic, QCoreApplication::translate("CommandLine", "With --validate: apply the original rules only, not "
                                                   "today's CSS grammar.")),
        QCommandLineOption(QStringLiteral("verbose"),
                           QCoreApplication::translate("CommandLine", "Editor: print the browser engine's start-up and diagnostic messages.")),
    };
}
