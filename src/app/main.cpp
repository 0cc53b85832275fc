/*
 * Starts the GUI unless the command line already yielded an exit code.
 */
#include "app/CommandLine.h"
#include "app/app/GuiMain.h"

int main(int argc, char *argv[])
{
    if (const std::optional<int> exitCode = runCommandLine(argc, argv))
        return *exitCode;
    return runGui(argc, argv);
}
