#include "CommandModes.h"

#include "sheet/StyleWriter.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int FileError = 1;
constexpr int UsageError = 2;

const QString KeepEmpty = QStringLiteral("keep-empty");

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

bool readSheet(const QString &file, StyleSheet *sheet, QTextStream &err)
{
    Q_UNUSED(sheet)
    err << "velmara: cannot read '" << file << "': no reader yet.\n";
    return false;
}

int runDump(const QCommandLineParser &parser, QTextStream &out, QTextStream &err)
{
    Q_UNUSED(out)
    QString file;
    if (!singleFile(parser, QStringLiteral("dump"), err, &file))
        return UsageError;
    StyleSheet sheet;
    if (!readSheet(file, &sheet, err))
        return FileError;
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
    } else {
        err << "velmara: --write takes 'single' or 'multi', not '" << layoutName << "'.\n";
        return UsageError;
    }
    QString file;
    if (!singleFile(parser, QStringLiteral("write"), err, &file))
        return UsageError;
    StyleSheet sheet;
    if (!readSheet(file, &sheet, err))
        return FileError;
    const EmptyRules emptyRules = parser.isSet(KeepEmpty) ? EmptyRules::Keep : EmptyRules::Ignore;
    const QByteArray bytes = joinLines(WriteStyleSheet(sheet, -1, layout, emptyRules, WritePurpose::File)).toUtf8();
    out.flush();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
    return 0;
}

} // namespace

QList<CommandMode> commandModes()
{
    return {
        {QCommandLineOption(QStringLiteral("dump"),
                            QStringLiteral("Print what is read from the file as JSON.")),
         runDump},
        {QCommandLineOption(QStringLiteral("write"),
                            QStringLiteral("Print the file as it would be saved, one rule per line "
                                           "(single) or one property per line (multi)."),
                            QStringLiteral("single|multi")),
         runWrite},
    };
}

QList<QCommandLineOption> commandModifiers()
{
    return {
        QCommandLineOption(KeepEmpty, QStringLiteral("With --write: keep rules without properties.")),
    };
}
