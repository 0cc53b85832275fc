// The entry point of the preview browser module.
#include "PreviewPane.h"

extern "C" Q_DECL_EXPORT PreviewBrowser *velmaraCreatePreviewBrowser(bool drawsInSoftware)
{
    PreviewPane::chooseGraphics(drawsInSoftware);
    return new PreviewPane;
}
