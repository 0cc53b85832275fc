#include "GuiMain.h"

#include "TCSSWin.h"

#include <QApplication>
#include <QStringList>

#include <unistd.h>

int runGui(int argc, char *argv[])
{
    // Chromium refuses to start as root with its sandbox on.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrand"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmara"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMARA_VERSION));

    // One optional argument names a file to open; further ones are ignored.
    const QStringList arguments = QCoreApplication::arguments();
    TCSSWin window(arguments.value(1));
    window.show();
    return app.exec();
}
