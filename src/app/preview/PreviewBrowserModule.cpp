// The entry point of the preview browser module.
#include "PreviewPane.h"

extern "C" Q_DECL_EXPORT PreviewBrowser *velmaraCreatePreviewBrowser()
{
    PreviewPane::chooseGraphics();
    return new PreviewPane;
}
