// The stored preferences and the window's placement: read at start, stored whenever one
// changes and at exit.
#include "app/app/TCSSWin.h"

#include "app/app/SelectorListView.h"
#include "app/commands/RecentFilesMenus.h"
#include "app/options/OptionsController.h"
#include "app/preview/PreviewHistoryMenus.h"
#include "core/settings/SettingsKeeper.h"

#include <QMessageBox>
#include <QSettings>
#include <QTimer>

QString TCSSWin::openDialogFolder() const
{
    return m_options->openDialogFolder();
}

void TCSSWin::setOpenDialogFolder(const QString &folder)
{
    m_options->setOpenDialogFolder(folder);
}

void TCSSWin::readSettings()
{
    SettingsKeeper &keeper = m_options->keeper();
    keeper.addGroup(RecentFileList::GroupName, [this](QSettings &store) { m_recentFiles->SaveRecentFiles(store); });
    keeper.addGroup(PreviewHistory::GroupName, [this](QSettings &store) {
        m_previewHistory->history().save(store, m_options->settings().UseHistory ? PreviewHistory::Keep::Yes
                                                                                : PreviewHistory::Keep::No);
    });
    connect(m_recentFiles, &RecentFilesMenus::listChanged, &keeper,
            [&keeper] { keeper.groupChanged(RecentFileList::GroupName); });
    const QString error = m_options->load({this, m_selectorSplitter, m_selectorList, m_previewFrame,
                                           m_previewPaneAction});
    if (!error.isEmpty()) {
        // Nothing is stored then, so the damaged values are not made permanent.
        QTimer::singleShot(0, this, [this, error] { QMessageBox::critical(this, ProductName, error); });
    }
}
