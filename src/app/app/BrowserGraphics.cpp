#include "app/app/BrowserGraphics.h"

#include <QByteArray>
#include <QCoreApplication>

namespace {

QtMessageHandler previousHandler = nullptr;

// The engine, loaded after the application object, says that it would rather have had
// OpenGL set up first, and then that it draws without a graphics card: both as chosen.
void dropExpectedWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg
        && (message.startsWith(QLatin1String("Qt WebEngine seems to be initialized from a plugin."))
            || message.trimmed() == QLatin1String("No suitable graphics backend found")))
        return;
    previousHandler(type, context, message);
}

} // namespace

namespace BrowserGraphics {

void prepare()
{
    const QByteArray backend = qgetenv("QT_QUICK_BACKEND");
    if (!backend.isEmpty() && backend != "software") {
        // The engine's OpenGL shares its textures with the window's; the browser draws
        // through OpenGL only where this context is there.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        return;
    }
    previousHandler = qInstallMessageHandler(dropExpectedWarnings);
}

} // namespace BrowserGraphics
