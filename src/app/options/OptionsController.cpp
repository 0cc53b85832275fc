/*
 * Holds the program's settings and connects them to the keeper that stores them, the window
 * placement and the Options dialog. load() fills the settings and then places the window; later
 * changes are made in the same object, so the dialog and the keeper work on one state.
 */
#include "app/options/OptionsController.h"

#include "app/help/HelpWindow.h"
#include "app/options/TVLOptDlg.h"
#include "core/desktop/FreedesktopAssociation.h"
#include "core/settings/SettingsKeeper.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QWidget>

// The keeper is given m_settings, so that member has to be declared, and thus constructed, before
// m_keeper.
OptionsController::OptionsController(QWidget *window, const Hooks &hooks)
    : QObject(window),
      m_window(window),
      m_hooks(hooks),
      m_settings(Settings::defaults(QCoreApplication::applicationDirPath())),
      m_keeper(new SettingsKeeper(m_settings, nullptr, this))
{
}

QString OptionsController::load(const WindowSettings::Parts &window)
{
    auto *placement = new WindowSettings(window, *m_keeper);
    const QString error = m_keeper->load(Settings::defaults(QCoreApplication::applicationDirPath()));
    // Has to follow the load, or the window would be placed by the defaults instead of the stored
    // values.
    placement->apply(m_settings);
    return error;
}

void OptionsController::setOpenDialogFolder(const QString &folder)
{
    m_settings.DialogPath = folder;
    m_keeper->storeSoon();
}

// Changes the setting even when no skin hook is set; an empty std::function would throw if called.
void OptionsController::setXPSkin(bool on)
{
    m_settings.XPSkin = on;
    if (m_hooks.applySkin)
        m_hooks.applySkin(on);
}

void OptionsController::Options1Click()
{
    if (m_hooks.beforeDialog)
        m_hooks.beforeDialog();
    const QString program = QCoreApplication::applicationFilePath();
    // A local is enough here: exec() returns only when the dialog has closed, so the association
    // outlives its use.
    FreedesktopAssociation association(FreedesktopAssociation::Paths::fromEnvironment(), program);
    TVLOptDlg::Hooks hooks;
    // Goes through setXPSkin() so that the setting and the look change together.
    hooks.applySkin = [this](bool on) { setXPSkin(on); };
    hooks.clearHistories = m_hooks.clearHistories;
    hooks.showHelp = [](const QString &topic) { HelpWindow::showTopic(topic); };
    hooks.storeSettings = [this] { m_keeper->store(); };
    hooks.browseTemplate = [this]() -> QString {
        // Borrows the open dialog's look: its title and filters, started in the program's folder.
        QFileDialog dialog(m_window, tr("Select Template"), QCoreApplication::applicationDirPath());
        dialog.setObjectName(QStringLiteral("OpenDialog"));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters({tr("Style Sheets (*.css)"), tr("All Files (*)")});
        // An empty string tells the dialog that nothing was chosen, and it then leaves its
        // template field as it was.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    };
    TVLOptDlg dialog(m_settings, association, program, hooks, m_window);
    dialog.exec();
}
