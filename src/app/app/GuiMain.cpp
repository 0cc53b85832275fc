#include "GuiMain.h"

#include "CommandLine.h"

#include <QApplication>
#include <QMainWindow>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

int runGui(int argc, char **argv)
{
#ifdef Q_OS_UNIX
    // The browser engine refuses to start as root with its sandbox on.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    setApplicationIdentity();
    QApplication app(argc, argv);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Ostrand Velmara"));
    const QString file = fileToOpen(QApplication::arguments());
    Q_UNUSED(file) // the main window opens it
    window.show();
    return app.exec();
}
