#include "app/app/GuiMain.h"

#include "app/app/BrowserGraphics.h"
#include "app/CommandLine.h"
#include "app/app/RecoveryOffer.h"
#include "app/app/TCSSWin.h"
#include "app/preview/PreviewController.h"
#include "core/session/DocumentRecovery.h"
#include "app/color/TColorForm.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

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

// The program's texts in the user's language where a translation is built in, and Qt's
// own (standard buttons, file dialogs) where the system has them; otherwise the texts
// stay as written.
void installTranslations(QApplication &app)
{
    auto *own = new QTranslator(&app);
    if (own->load(QLocale(), QStringLiteral("velmara"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(own);
    auto *qt = new QTranslator(&app);
    if (qt->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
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
    BrowserGraphics::prepare();
    setApplicationIdentity();
    QApplication app(argc, argv);
    installTranslations(app);
    // Ties the windows to the installed desktop entry (its icon and name in task bars).
    QGuiApplication::setDesktopFileName(QStringLiteral("example.ostrand.Velmara"));

    PreviewController::loadPreviewOnceShown();
    TCSSWin window(fileToOpen(QApplication::arguments()));
    // One colour dialog for the whole run: it keeps its last colour between uses.
    TColorForm colorForm;
    window.show();
    // Made after the window so that it goes first at exit, removing its file: a clean end.
    DocumentRecovery recovery(*window.document(), DocumentRecovery::defaultFolder());
    offerRecovery(window, recovery);
    return app.exec();
}
