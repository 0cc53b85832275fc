#pragma once

#include "core/commands/RecentFileList.h"

#include <QList>
#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QSettings;
class QWidget;

// The File menu's History submenu and the History button's drop-down: the same fixed
// items on top ("Clear History", separator) and the same entries, drawn from one list.
class RecentFilesMenus : public QObject
{
    Q_OBJECT
public:
    // Gives both menus room for the entries, below their fixed items; a menu without
    // them gets them here.
    RecentFilesMenus(QMenu *fileMenu, QMenu *buttonMenu, QWidget *window);

    // Whether the history is kept (the setting History), read at every use; on unless given.
    void setUseHistory(std::function<bool()> useHistory) { m_useHistory = std::move(useHistory); }

    const RecentFileList &list() const { return m_list; }
    QAction *ClearHistory1() const { return m_clear.at(0); }
    QAction *ClearHistory2() const { return m_clear.at(1); }
    // The entry actions of one menu (0: File menu, 1: button), most recent first.
    QList<QAction *> entryActions(int menu) const { return m_entries.at(menu); }

    void AddToRecentFiles(const QString &path);
    void OpenRecentFile(int position);
    void ClearHistory1Click();
    void LoadRecentFiles(QSettings &settings);
    void SaveRecentFiles(QSettings &settings) const;

signals:
    // An existing file was chosen: the window asks to save and opens it.
    void openRecentFileRequested(const QString &path);
    // The preview-page history must be cleared as well.
    void historyCleared();
    // An entry came, went or moved: the list is to be stored.
    void listChanged();

private:
    void addMenu(QMenu *menu, const QString &clearCaption, const QString &clearName);
    void showEntries();
    bool useHistory() const { return !m_useHistory || m_useHistory(); }

    RecentFileList m_list;
    std::function<bool()> m_useHistory;
    QWidget *m_window;
    QList<QMenu *> m_menus;
    QList<QAction *> m_clear;
    QList<QList<QAction *>> m_entries;
};
