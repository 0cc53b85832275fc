// The stored preferences and the window's placement: read at start, stored whenever one
// changes and at exit.
#include "app/app/TCSSWin.h"

#include "app/app/SelectorListView.h"
#include "app/app/WindowSettings.h"
#include "app/commands/RecentFilesMenus.h"
#include "app/preview/PreviewHistoryMenus.h"
#include "core/settings/SettingsKeeper.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>

QString TCSSWin::openDialogFolder() const
{
    return appSettings().DialogPath;
}

void TCSSWin::setOpenDialogFolder(const QString &folder)
{
    appSettings().DialogPath = folder;
    if (m_settingsKeeper)
        m_settingsKeeper->storeSoon();
}

void TCSSWin::readSettings()
{
    m_settingsKeeper = new SettingsKeeper(appSettings(), nullptr, this);
    auto *placement = new WindowSettings({this, m_selectorSplitter, m_selectorList, m_previewFrame,
                                          m_previewPaneAction}, *m_settingsKeeper);
    m_settingsKeeper->addGroup(RecentFileList::GroupName, [this](QSettings &store) { m_recentFiles->SaveRecentFiles(store); });
    m_settingsKeeper->addGroup(PreviewHistory::GroupName, [this](QSettings &store) {
        m_previewHistory->history().save(store, appSettings().UseHistory ? PreviewHistory::Keep::Yes : PreviewHistory::Keep::No);
    });
    connect(m_recentFiles, &RecentFilesMenus::listChanged, m_settingsKeeper,
            [this] { m_settingsKeeper->groupChanged(RecentFileList::GroupName); });
    const QString error = m_settingsKeeper->load(Settings::defaults(QCoreApplication::applicationDirPath()));
    placement->apply(appSettings());
    if (!error.isEmpty()) {
        // Nothing is stored then, so the damaged values are not made permanent.
        QTimer::singleShot(0, this, [this, error] { QMessageBox::critical(this, ProductName, error); });
    }
}
