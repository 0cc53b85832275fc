#pragma once

#include <QCommandLineOption>
#include <QList>

#include <functional>

class QCommandLineParser;
class QTextStream;

// One mode of the command line that runs without a window: its option and what it does.
// A new mode is one more entry in commandModes() (and its flags in commandModifiers()).
struct CommandMode
{
    QCommandLineOption option;
    // Returns the exit code: 0 done, 1 a file could not be read or written, 2 bad usage
    // (--validate: 1 errors found, 2 a file could not be read; --replace: 1 nothing matched,
    // 2 a file could not be read or a bad regular expression).
    std::function<int(const QCommandLineParser &parser, QTextStream &out, QTextStream &err)> run;
};

QList<CommandMode> commandModes();
// Flags that adjust a mode (--keep-empty ...).
QList<QCommandLineOption> commandModifiers();
