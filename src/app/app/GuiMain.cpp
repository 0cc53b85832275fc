#include "GuiMain.h"

#include "CommandLine.h"
#include "RecoveryOffer.h"
#include "TCSSWin.h"
#include "session/DocumentRecovery.h"
#include "color/TColorForm.h"

#include <QApplication>
#include <QLoggingCategory>

#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

bool asksForVerbose(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (std::strcmp(argv[i], "--verbose") == 0)
            return true;
    }
    return false;
}

// The browser engine's start-up dump and its GPU notes say nothing a user can act on;
// the program's own warnings still print.
void quietBrowserEngine()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--log-level")) {
        flags += flags.isEmpty() ? "--log-level=3" : " --log-level=3";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
}

} // namespace

int runGui(int argc, char **argv)
{
    if (!asksForVerbose(argc, argv))
        quietBrowserEngine();
#ifdef Q_OS_UNIX
    // The browser engine refuses to start as root with its sandbox on.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    setApplicationIdentity();
    QApplication app(argc, argv);
    // Ties the windows to the installed desktop entry (its icon and name in task bars).
    QGuiApplication::setDesktopFileName(QStringLiteral("example.ostrand.Velmara"));

    TCSSWin window(fileToOpen(QApplication::arguments()));
    // One colour dialog for the whole run: it keeps its last colour between uses.
    TColorForm colorForm;
    window.show();
    // Made after the window so that it goes first at exit, removing its file: a clean end.
    DocumentRecovery recovery(*window.document(), DocumentRecovery::defaultFolder());
    offerRecovery(window, recovery);
    return app.exec();
}
