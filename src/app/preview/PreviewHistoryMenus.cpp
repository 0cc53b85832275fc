/*
 * Mirrors one caption list into each registered menu by rebuilding its entries, and reports a
 * chosen entry by its caption.
 */
#include "app/preview/PreviewHistoryMenus.h"

#include <QMenu>

PreviewHistoryMenus::PreviewHistoryMenus(QObject *parent) : QObject(parent) {}

void PreviewHistoryMenus::addMenu(QMenu *menu, QAction *closingItem)
{
    m_menus.append({menu, closingItem, {}});
    sync();
}

void PreviewHistoryMenus::sync()
{
    for (Menu &m : m_menus) {
        // The entries were the menu's children and died with it, so their pointers must not be
        // touched.
        if (!m.menu)
            continue;
        for (QAction *entry : std::as_const(m.entries)) {
            m.menu->removeAction(entry);
            // Deferred, since a triggered entry's own handler may lead here.
            entry->deleteLater();
        }
        m.entries.clear();
        for (const QString &caption : m_history.captions()) {
            auto *entry = new QAction(caption, m.menu);
            // Inserting before the same item keeps the captions' order; a null one appends.
            m.menu->insertAction(m.closingItem, entry);
            connect(entry, &QAction::triggered, this, [this, caption] { emit entryTriggered(caption); });
            m.entries.append(entry);
        }
    }
}
