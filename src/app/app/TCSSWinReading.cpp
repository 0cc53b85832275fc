// Filling the sheet from files, web pages, lines and recovery, and bringing the window in step.
#include "app/app/TCSSWin.h"

#include "app/app/BusyCursor.h"
#include "app/app/UndoHistory.h"
#include "core/session/DocumentRecovery.h"
#include "core/session/DocumentSession.h"
#include "core/sheet/StyleDocument.h"

void TCSSWin::afterSheetReplaced()
{
    CloseValidationReport();
    RefreshPreview();
}

bool TCSSWin::afterRead(const ReadOutcome &outcome)
{
    switch (outcome.status) {
    case ReadOutcome::Status::Failed:
        showFileError(outcome.errorText);
        return false;
    case ReadOutcome::Status::NoStyleElement:
        // A page without style elements leaves the document as it was, without a word.
        return false;
    case ReadOutcome::Status::Opened:
        break;
    }
    return true;
}

bool TCSSWin::OpenDocument(const QString &fileName, OpenAs as)
{
    ReadOutcome outcome;
    {
        const BusyCursor busy;
        outcome = m_session->openFile(fileName, as);
    }
    return afterRead(outcome);
}

bool TCSSWin::OpenWebPage(const QString &fileName)
{
    return OpenDocument(fileName, OpenAs::WebPage);
}

void TCSSWin::LoadSheetFromLines(const QStringList &lines)
{
    const BusyCursor busy;
    m_session->loadLines(lines);
}

void TCSSWin::OpenRecovered(const RecoveredDocument &recovered)
{
    const BusyCursor busy;
    m_session->recover(recovered);
}
