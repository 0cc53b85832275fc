// The entry point of the preview browser module.
#include "PreviewPane.h"

#include <QOpenGLContext>
#include <QQuickWindow>

extern "C" Q_DECL_EXPORT PreviewBrowser *velmaraCreatePreviewBrowser(bool drawsInSoftware)
{
    // Before the first view: the engine, loaded after the application object, would
    // otherwise ask for OpenGL, and without a context shared from the start it crashes.
    const QOpenGLContext *shared = QOpenGLContext::globalShareContext();
    if (drawsInSoftware || !shared || !shared->isValid())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return new PreviewPane;
}
