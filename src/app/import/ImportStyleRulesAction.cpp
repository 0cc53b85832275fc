/*
 * Shows the import dialog modally and, if it was accepted, hands the checked rules and the chosen
 * treatment of duplicates to the merge.
 */
#include "app/import/ImportStyleRulesAction.h"

#include "app/import/TImportDlg.h"
#include "core/sheet/StyleDocument.h"

#include <QApplication>

ImportStyleRulesAction::ImportStyleRulesAction(StyleDocument *document, QWidget *window)
    : QObject(window), m_document(document), m_window(window)
{
}

bool ImportStyleRulesAction::importRules(const QList<SelectorRule> &offered)
{
    TImportDlg dialog(m_window);
    connect(&dialog, &TImportDlg::helpRequested, this, &ImportStyleRulesAction::helpRequested);
    if (!dialog.setImportRules(offered) || dialog.exec() != QDialog::Accepted)
        return false;
    // The :: below is needed: inside the class the plain name would find this member, not the
    // merge function.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ::importRules(*m_document, dialog.checkedRules(), dialog.duplicates());
    QApplication::restoreOverrideCursor();
    return true;
}
