// Start-up and exit: the stored preferences and the window's placement.
#include "TCSSWin.h"

#include "SelectorListView.h"
#include "commands/RecentFilesMenus.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QSettings>
#include <QSplitter>
#include <QTimer>

QString TCSSWin::openDialogFolder() const
{
    return appSettings().DialogPath;
}

void TCSSWin::setOpenDialogFolder(const QString &folder)
{
    appSettings().DialogPath = folder;
}

void TCSSWin::readSettings()
{
    Settings &settings = appSettings();
    settings = Settings::defaults(QCoreApplication::applicationDirPath());
    QString error;
    {
        QSettings store = openSettingsStore();
        error = ::readSettings(store, settings);
    }
    m_settingsAtStart = settings;
    if (settings.Left && settings.Top)
        move(*settings.Left, *settings.Top);
    else if (settings.Left || settings.Top)
        move(settings.Left.value_or(x()), settings.Top.value_or(y()));
    if (settings.Width || settings.Height)
        resize(settings.Width.value_or(width()), settings.Height.value_or(height()));
    // Before the first layout the splitter has no size of its own; the window's width stands in.
    m_selectorSplitter->setSizes(
        {settings.Split, qMax(0, width() - settings.Split - m_selectorSplitter->handleWidth())});
    if (!error.isEmpty()) {
        // Nothing is stored at exit then, so the damaged values are not made permanent.
        QTimer::singleShot(0, this, [this, error] {
            QMessageBox::critical(this, ProductName, error);
        });
    }
}

void TCSSWin::writeSettings()
{
    Settings &settings = appSettings();
    if (!settings.SettingsLoaded)
        return;
    settings.Max = isMaximized();
    if (!settings.Max) {
        settings.Left = x();
        settings.Top = y();
        settings.Width = width();
        settings.Height = height();
    }
    settings.ShowPreviewPane = m_previewPaneAction->isChecked();
    if (m_previewFrame->isVisible() && m_previewFrame->height() > 0)
        settings.PreviewPaneHeight = m_previewFrame->height();
    settings.Split = m_selectorList->width();
    QSettings store = openSettingsStore();
    m_recentFiles->SaveRecentFiles(store);
    // Another instance may have changed other settings since this one started.
    ::writeChangedSettings(store, settings, m_settingsAtStart);
    store.sync();
}
