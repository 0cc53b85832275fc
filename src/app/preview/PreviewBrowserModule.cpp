// The entry point of the preview browser module.
#include "app/preview/PreviewPane.h"

extern "C" Q_DECL_EXPORT PreviewBrowser *velmaraCreatePreviewBrowser()
{
    PreviewPane::chooseGraphics();
    return new PreviewPane;
}
