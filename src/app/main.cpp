#include "CommandLine.h"
#include "app/GuiMain.h"

int main(int argc, char *argv[])
{
    if (const std::optional<int> exitCode = runCommandLine(argc, argv))
        return *exitCode;
    return runGui(argc, argv);
}
