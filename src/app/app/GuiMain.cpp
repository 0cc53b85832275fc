#include "GuiMain.h"

#include "CommandLine.h"
#include "RecoveryOffer.h"
#include "TCSSWin.h"
#include "session/DocumentRecovery.h"
#include "color/TColorForm.h"
#include "help/HelpWindow.h"

#include <QApplication>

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
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    setApplicationIdentity();
    QApplication app(argc, argv);

    TCSSWin window(fileToOpen(QApplication::arguments()));
    // One colour dialog for the whole run: it keeps its last colour between uses.
    TColorForm colorForm;
    QObject::connect(&colorForm, &TColorForm::helpRequested, &HelpWindow::showTopic);
    window.show();
    // Made after the window so that it goes first at exit, removing its file: a clean end.
    DocumentRecovery recovery(*window.document(), DocumentRecovery::defaultFolder());
    offerRecovery(window, recovery);
    return app.exec();
}
