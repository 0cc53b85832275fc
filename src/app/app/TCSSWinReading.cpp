// Filling the sheet from files, web pages and lines, and bringing the window in step.
#include "TCSSWin.h"

#include "BusyCursor.h"
#include "UndoHistory.h"
#include "session/DocumentRecovery.h"
#include "sheet/StyleDocument.h"

bool TCSSWin::afterRead(const ReadOutcome &outcome, OpenAs as)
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
    m_document->startFreshHistory();
    if (outcome.fromWebPage)
        setDocumentCaption(StyleDocument::UntitledName);
    else if (as == OpenAs::Document)
        setDocumentCaption(m_document->documentFileName(),
                           outcome.readOnly ? QStringLiteral(" [Read Only]") : QString());
    ResetPickers();
    SetModified(m_document->isModified());
    CloseValidationReport();
    RefreshPreview();
    return true;
}

bool TCSSWin::OpenDocument(const QString &fileName, OpenAs as)
{
    ReadOutcome outcome;
    {
        const BusyCursor busy;
        outcome = ::OpenDocument(*m_document, fileName, as);
    }
    return afterRead(outcome, as);
}

bool TCSSWin::OpenWebPage(const QString &fileName)
{
    ReadOutcome outcome;
    {
        const BusyCursor busy;
        outcome = ::OpenWebPage(*m_document, fileName);
    }
    return afterRead(outcome, OpenAs::Document);
}

void TCSSWin::LoadSheetFromLines(const QStringList &lines)
{
    {
        const BusyCursor busy;
        ::LoadSheetFromLines(*m_document, lines);
    }
    m_document->startFreshHistory();
    setDocumentCaption(StyleDocument::UntitledName);
    ResetPickers();
    SetModified(m_document->isModified());
    CloseValidationReport();
    RefreshPreview();
}

void TCSSWin::OpenRecovered(const RecoveredDocument &recovered)
{
    {
        const BusyCursor busy;
        loadRecoveredDocument(*m_document, recovered);
    }
    m_document->startFreshHistory();
    m_undoHistory->markUnsaved();
    setDocumentCaption(m_document->documentFileName());
    ResetPickers();
    CloseValidationReport();
    RefreshPreview();
}
