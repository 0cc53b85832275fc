/*
 * Decides from the raw arguments whether a run needs a window, and if not, parses them and hands
 * over to the one command mode chosen. The raw scan comes first and creates no application object;
 * only when it finds a mode, help or version is a QCoreApplication built and the full parser run.
 * Both steps work from the same Options value, so they agree on the option names. For a window
 * start, fileToOpen picks the file from the arguments that remain.
 */
#include "app/CommandLine.h"

#include "app/CommandModes.h"
#include "core/settings/SettingsStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int UsageError = 2;

struct Options
{
    QCommandLineOption help = QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                                 QCoreApplication::translate("CommandLine", "Show this help and quit."));
    QCommandLineOption version = QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                                                    QCoreApplication::translate("CommandLine", "Show the version and quit."));
    QList<CommandMode> modes = commandModes();
    QList<QCommandLineOption> modifiers = commandModifiers();

    // Modifiers are left out, so one given alone, such as --json, does not keep the window from
    // starting.
    QList<QCommandLineOption> nonGui() const
    {
        QList<QCommandLineOption> options = {help, version};
        for (const CommandMode &mode : modes)
            options.append(mode.option);
        return options;
    }
};

void setUp(QCommandLineParser &parser, const Options &options)
{
    parser.setApplicationDescription(QCoreApplication::translate("CommandLine", "Ostrand Velmara, an editor for style sheets."));
    parser.addOption(options.help);
    parser.addOption(options.version);
    for (const CommandMode &mode : options.modes)
        parser.addOption(mode.option);
    for (const QCommandLineOption &modifier : options.modifiers)
        parser.addOption(modifier);
    parser.addPositionalArgument(QStringLiteral("file"), QCoreApplication::translate("CommandLine", "The style sheet or web page to open."),
                                 QStringLiteral("[file]"));
}

// Decided on the raw arguments, before any application object exists and before Qt's
// own options (-platform ...) are taken out, so that these modes never need a display.
bool asksForCommandMode(const QStringList &arguments, const Options &options)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        // What follows "--" is a file name, even when it looks like an option.
        if (arg == QLatin1String("--"))
            break;
        for (const QCommandLineOption &option : options.nonGui()) {
            for (const QString &name : option.names()) {
                // One letter takes one dash, a longer name two. For "write" both "--write" and
                // "--write=multi" match, but "--writer" does not.
                const QString dashed = (name.size() == 1 ? QLatin1String("-") : QLatin1String("--")) + name;
                if (arg == dashed || arg.startsWith(dashed + QLatin1Char('=')))
                    return true;
            }
        }
    }
    return false;
}

QStringList rawArguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

void setApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QLatin1String(SettingsOrganization));
    QCoreApplication::setApplicationName(QLatin1String(SettingsApplication));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMARA_VERSION));
}

std::optional<int> runCommandLine(int argc, char **argv)
{
    const Options options;
    if (!asksForCommandMode(rawArguments(argc, argv), options))
        return std::nullopt;

    QCoreApplication app(argc, argv);
    setApplicationIdentity();
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    setUp(parser, options);
    // parse() only reports failure, where process() would end the program itself; the caller gets
    // the exit code instead.
    if (!parser.parse(QCoreApplication::arguments())) {
        err << "velmara: " << parser.errorText() << "\nTry 'velmara --help'.\n";
        return UsageError;
    }
    // Help wins over version, and both over a mode, so their conflicts are not checked.
    if (parser.isSet(options.help)) {
        out << parser.helpText();
        return 0;
    }
    if (parser.isSet(options.version)) {
        out << "Ostrand Velmara " << QCoreApplication::applicationVersion() << '\n';
        return 0;
    }
    const CommandMode *chosen = nullptr;
    for (const CommandMode &mode : options.modes) {
        if (!parser.isSet(mode.option))
            continue;
        if (chosen) {
            err << "velmara: --" << chosen->option.names().constLast() << " and --"
                << mode.option.names().constLast() << " cannot be combined.\n";
            return UsageError;
        }
        chosen = &mode;
    }
    // The raw scan can match a word that the parser took as another option's value, as in
    // "--layout --dump"; then no mode is set.
    if (!chosen)
        return UsageError;
    return chosen->run(parser, out, err);
}

QString fileToOpen(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        // value() gives an empty string when nothing follows "--".
        if (arg == QLatin1String("--"))
            return arguments.value(i + 1);
        // A lone "-" counts as a file name, not as an option.
        if (!arg.startsWith(QLatin1Char('-')) || arg.size() == 1)
            return arg;
    }
    return QString();
}
