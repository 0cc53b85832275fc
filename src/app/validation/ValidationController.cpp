/*
 * Runs the validation on a document and shows the outcome, either as a message box when nothing is
 * found or in a single report window that is built on demand and reused. The window's hooks lead
 * back here: recheck starts a new run and locate moves the document's selection to a finding.
 */
#include "app/validation/ValidationController.h"

#include "app/validation/TCSSVal.h"
#include "core/sheet/StyleDocument.h"
#include "core/validation/CSSValidate.h"

#include <QCoreApplication>
#include <QMessageBox>

ValidationController::ValidationController(QWidget *mainWindow, StyleDocument &document,
                                           ValidationBounds &bounds, const Hooks &hooks)
    : QObject(mainWindow), m_mainWindow(mainWindow), m_document(document), m_bounds(bounds), m_hooks(hooks)
{
}

void ValidationController::ValidateStyleSheet1Click()
{
    // Blanked before the run, so that old rows cannot be clicked while pending events are
    // processed below; with no findings the window stays blank.
    if (m_report)
        m_report->clearReport();
    // Read once, so the check and the report use the same rules.
    const ValidationRules rules = m_hooks.rules ? m_hooks.rules() : ValidationRules::Today;
    const ValidationFindings findings = RunValidation(m_document, rules);
    QCoreApplication::processEvents();
    if (findings.isEmpty()) {
        QMessageBox::information(m_mainWindow, QStringLiteral("Ostrand Velmara"),
                                 tr("No errors were found.      "));
        return;
    }
    // The QPointer turns null once a closed window has deleted itself, and a fresh one is built
    // then.
    if (!m_report) {
        TCSSVal::Hooks hooks;
        hooks.locate = [this](const TError &e) { locate(e.SelectorIndex, e.PropertyName); };
        hooks.recheck = [this] { ValidateStyleSheet1Click(); };
        hooks.help = m_hooks.help;
        hooks.defaultTop = m_hooks.defaultTop;
        m_report = new TCSSVal(m_mainWindow, m_bounds, hooks);
    }
    m_report->FillReport(findings, rules);
}

TCSSVal *ValidationController::report() const
{
    return m_report;
}

void ValidationController::CloseValidationReport()
{
    if (m_report)
        m_report->close();
}

void ValidationController::locate(int selectorIndex, const QString &propertyName)
{
    // A finding whose rule has gone since the check leaves the selection alone.
    if (selectorIndex >= 0 && selectorIndex < m_document.ruleCount())
        m_document.setCurrentRule(selectorIndex);
    QCoreApplication::processEvents();

    bool lineSelected = false;
    const QString name = propertyName.trimmed().toLower();
    if (!name.isEmpty()) {
        const QStringList &lines = m_document.propertyLines();
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.at(i).toLower().startsWith(name)) {
                m_document.setSelectedLine(i);
                lineSelected = true;
                break;
            }
        }
    }
    // lineSelected is still false for an empty name or when no line begins with it.
    if (m_hooks.afterLocate)
        m_hooks.afterLocate(lineSelected);
}
