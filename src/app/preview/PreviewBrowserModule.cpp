// The entry point of the preview browser module.
#include "PreviewPane.h"

#include <QQuickWindow>

extern "C" Q_DECL_EXPORT PreviewBrowser *velmaraCreatePreviewBrowser(bool drawsInSoftware)
{
    // Before the first view: the engine, loaded after the application object, would
    // otherwise ask for OpenGL.
    if (drawsInSoftware)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return new PreviewPane;
}
