/*
 * Imports style rules from a sheet the user picks: the menu slot asks for the file,
 * ImportStyleRulesFrom() reads and parses it, and the action takes over the parsed rules.
 */
#include "app/import/ImportController.h"

#include "app/app/TCSSWin.h"
#include "app/help/HelpWindow.h"
#include "app/import/ImportStyleRulesAction.h"
#include "app/options/OptionsController.h"
#include "core/import/ImportRules.h"
#include "core/util/TextFile.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

ImportController::ImportController(TCSSWin &window, StyleDocument &document, OptionsController &options)
    : QObject(&window), m_window(window), m_options(options), m_action(new ImportStyleRulesAction(&document, &window))
{
    // The action asks for help by topic name, which goes straight to the shared help window.
    connect(m_action, &ImportStyleRulesAction::helpRequested, this, &HelpWindow::showTopic);
}

void ImportController::ImportStyleRules1Click()
{
    // Emitted before the dialog opens, so listeners are told even if the user then cancels.
    emit aboutToImport();
    QFileDialog dialog(&m_window, tr("Import"), m_options.openDialogFolder());
    dialog.setObjectName(QStringLiteral("ImportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({tr("Style Sheets (.css) (*.css)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().constFirst();
    // The folder is remembered once a file is chosen, even if reading it fails afterwards.
    m_options.setOpenDialogFolder(QFileInfo(file).absolutePath());
    ImportStyleRulesFrom(file);
}

bool ImportController::ImportStyleRulesFrom(const QString &fileName)
{
    const TextFileReadResult read = readTextFile(fileName);
    // A failed read is reported here and returns false before the action is involved.
    if (!read.ok) {
        QMessageBox::critical(&m_window, TCSSWin::ProductName, read.errorText);
        return false;
    }
    return m_action->importRules(ParseImportRules(read.content.text));
}
