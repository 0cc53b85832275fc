// Filling the sheet from files, web pages and lines, and bringing the window in step.
#include "TCSSWin.h"

#include "sheet/StyleDocument.h"

bool TCSSWin::OpenDocument(const QString &, OpenAs)
{
    return false;
}

bool TCSSWin::OpenWebPage(const QString &)
{
    return false;
}

void TCSSWin::LoadSheetFromLines(const QStringList &)
{
}
