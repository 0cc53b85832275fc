#pragma once

#include <QStringList>

#include <optional>

// Organisation "Ostrand", application "Velmara" (the settings' place) and the version.
void setApplicationIdentity();

// Runs the modes that need no window (--help, --version, --dump, --write ...) and returns
// their exit code; returns no value when the window should start instead. Decides before
// any application object exists, so these modes need no display.
std::optional<int> runCommandLine(int argc, char **argv);

// The file named on the command line for the window to open, or empty: the first
// argument that is not an option. arguments are those left by the application object.
QString fileToOpen(const QStringList &arguments);
