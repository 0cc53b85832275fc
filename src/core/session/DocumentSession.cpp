/*
 * Replaces the sheet of one StyleDocument from a file, a template, lines, the clipboard or
 * recovered data. Each successful path changes the document first and then goes through
 * replaced(), which records the read-only file, restarts the history unless told to keep it, and
 * emits sheetReplaced last. The remaining methods derive names and texts from the document's
 * current state.
 */
#include "core/session/DocumentSession.h"

#include "core/session/DocumentRecovery.h"
#include "core/sheet/StyleDocument.h"

#include <QCoreApplication>
#include <QFileInfo>

DocumentSession::DocumentSession(StyleDocument &document, QObject *parent)
    : QObject(parent), m_document(document)
{
    connect(&m_document, &StyleDocument::modifiedChanged, this,
            [this](bool modified) { emit modifiedTextChanged(modifiedText(modified)); });
}

void DocumentSession::replaced(bool freshHistory, const QString &readOnlyFile)
{
    // Set before the signal so that a slot calling readOnly() gets the answer for the new
    // document; callers that pass no name clear the old one.
    m_readOnlyFile = readOnlyFile;
    if (freshHistory)
        m_document.startFreshHistory();
    emit sheetReplaced();
}

ReadOutcome DocumentSession::openFile(const QString &path, OpenAs how)
{
    const ReadOutcome outcome = OpenDocument(m_document, path, how);
    if (!outcome.opened())
        return outcome;
    // A template or a web page is only a source for the sheet, so its missing write permission
    // does not mark the document read-only.
    const bool ownFile = how == OpenAs::Document && !outcome.fromWebPage;
    replaced(true, ownFile && outcome.readOnly ? m_document.documentFileName() : QString());
    return outcome;
}

ReadOutcome DocumentSession::newDocument(const QString &templateFile)
{
    if (!templateFile.isEmpty() && QFileInfo(templateFile).isFile()) {
        const ReadOutcome outcome = openFile(templateFile, OpenAs::Template);
        if (outcome.opened())
            return outcome;
        // A new document never carries the rules of the one before.
        resetToUntitled();
        // The document is already emptied, but the caller still gets the template's failed
        // outcome, so its error can be shown.
        return outcome;
    }
    resetToUntitled();
    ReadOutcome outcome;
    outcome.status = ReadOutcome::Status::Opened;
    return outcome;
}

void DocumentSession::loadLines(const QStringList &lines)
{
    LoadSheetFromLines(m_document, lines);
    replaced(true);
}

void DocumentSession::openFromClipboard(const QString &text)
{
    {
        // The inner block ends the edit scope before replaced() emits, and passing false there
        // keeps the history that holds this step.
        const StyleDocument::EditScope step(m_document, QCoreApplication::translate("DocumentSession", "Open From Clipboard"));
        OpenFromClipboardText(m_document, text);
    }
    replaced(false);
}

void DocumentSession::recover(const RecoveredDocument &recovered)
{
    loadRecoveredDocument(m_document, recovered);
    replaced(true);
    // No step leads back to a saved state (the fresh history made the recovered one clean).
    m_document.SetModified(true);
}

void DocumentSession::resetToUntitled()
{
    m_document.replaceSheet(StyleSheet());
    m_document.setSourcePageFileName(QString());
    m_document.setSourcePageFolder(QString());
    m_document.setDocumentFileTime(QDateTime());
    m_document.setDocumentFileName(StyleDocument::UntitledName);
    m_document.setEncoding(TextEncoding::Utf8);
    m_document.SetModified(false);
    replaced(true);
}

QString DocumentSession::recentEntry() const
{
    const QString name = m_document.documentFileName();
    if (m_document.hasFileName() && QFileInfo::exists(name))
        return name;
    const QString page = m_document.sourcePageFileName();
    if (!page.isEmpty() && QFileInfo::exists(page))
        return page;
    return QString();
}

bool DocumentSession::readOnly() const
{
    // The first test matters when the document's name is empty too, since two empty strings would
    // compare equal.
    return !m_readOnlyFile.isEmpty() && m_readOnlyFile == m_document.documentFileName();
}

QString DocumentSession::modifiedText() const
{
    return modifiedText(m_document.isModified());
}

QString DocumentSession::modifiedText(bool modified)
{
    return modified ? tr(" Modified") : QString();
}
