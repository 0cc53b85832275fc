/*
 * Keeps one list of recent files and mirrors it into two menus. Changes go to m_list first, then
 * showEntries rebuilds the entries of both menus, and listChanged tells the outside after an add,
 * a removal or a clear. Choosing an entry either requests the file through a signal or, if it is
 * gone, warns and drops it.
 */
#include "app/commands/RecentFilesMenus.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QWidget>

RecentFilesMenus::RecentFilesMenus(QMenu *fileMenu, QMenu *buttonMenu, QWidget *window)
    : QObject(window), m_window(window)
{
    addMenu(fileMenu, tr("Clear &History"), QStringLiteral("ClearHistory1"));
    addMenu(buttonMenu, tr("Clear History"), QStringLiteral("ClearHistory2"));
    showEntries();
}

void RecentFilesMenus::addMenu(QMenu *menu, const QString &clearCaption, const QString &clearName)
{
    // A menu that comes with its fixed items (the window's command table) keeps them;
    // their clicks reach ClearHistory1Click through the window.
    const QList<QAction *> present = menu->actions();
    QAction *clear = nullptr;
    // Fixed items are recognised by their shape: an action followed by a separator. An empty menu
    // gets both here.
    if (present.size() >= 2 && !present.at(0)->isSeparator() && present.at(1)->isSeparator()) {
        clear = present.at(0);
    } else {
        clear = menu->addAction(clearCaption, this, &RecentFilesMenus::ClearHistory1Click);
        clear->setObjectName(clearName);
        menu->addSeparator();
    }
    clear->setEnabled(false);
    // The three lists run in parallel: index m stands for the same menu in each.
    m_clear.append(clear);
    m_menus.append(menu);
    m_entries.append(QList<QAction *>());
}

void RecentFilesMenus::showEntries()
{
    const QStringList &captions = m_list.captions();
    for (int m = 0; m < m_menus.size(); ++m) {
        QMenu *menu = m_menus.at(m);
        // Later deletion: the entry being clicked may be the one replaced here.
        for (QAction *entry : std::as_const(m_entries[m])) {
            menu->removeAction(entry);
            entry->deleteLater();
        }
        m_entries[m].clear();
        for (int i = 0; i < captions.size(); ++i) {
            QAction *entry = menu->addAction(captions.at(i));
            // The entry remembers its position, not its path, so the menus must be rebuilt after
            // every change to the list.
            connect(entry, &QAction::triggered, this, [this, i] { OpenRecentFile(i); });
            m_entries[m].append(entry);
        }
    }
}

void RecentFilesMenus::AddToRecentFiles(const QString &path)
{
    // With history off nothing is recorded, and the menus stay as they are.
    if (!useHistory() || path.isEmpty())
        return;
    m_list.add(RecentFileList::captionForPath(path));
    showEntries();
    for (QAction *clear : std::as_const(m_clear))
        clear->setEnabled(true);
    emit listChanged();
}

void RecentFilesMenus::OpenRecentFile(int position)
{
    if (position < 0 || position >= m_list.count())
        return;
    const QString caption = m_list.captions().at(position);
    const QString path = RecentFileList::pathForCaption(caption);
    // A folder of that name counts as missing too.
    if (QFileInfo(path).isFile()) {
        emit openRecentFileRequested(path);
        return;
    }
    QMessageBox::warning(m_window, tr("File Not Found"),
                         tr("The file \"%1\" does not exist!      ").arg(path));
    // The message box runs an event loop in which the list may change, so the entry is looked up
    // again by caption instead of trusting the old position.
    m_list.removeAt(int(m_list.captions().indexOf(caption)));
    showEntries();
    emit listChanged();
}

void RecentFilesMenus::ClearHistory1Click()
{
    m_list.clear();
    showEntries();
    emit historyCleared();
    ClearHistory1()->setEnabled(false);
    emit listChanged();
}

void RecentFilesMenus::LoadRecentFiles(QSettings &settings)
{
    // With history off the stored list isn't read, and the clear items follow whatever m_list
    // holds.
    if (useHistory())
        m_list.load(settings);
    showEntries();
    for (QAction *clear : std::as_const(m_clear))
        clear->setEnabled(!m_list.isEmpty());
}

void RecentFilesMenus::SaveRecentFiles(QSettings &settings) const
{
    m_list.save(settings, useHistory() ? RecentFileList::History::On : RecentFileList::History::Off);
}
