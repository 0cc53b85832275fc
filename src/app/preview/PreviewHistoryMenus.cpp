#include "PreviewHistoryMenus.h"

#include <QMenu>

PreviewHistoryMenus::PreviewHistoryMenus(QObject *parent) : QObject(parent) {}

void PreviewHistoryMenus::addMenu(QMenu *menu)
{
    m_menus.append(menu);
    sync();
}

void PreviewHistoryMenus::sync()
{
    for (const QPointer<QMenu> &menu : std::as_const(m_menus)) {
        if (!menu)
            continue;
        const QList<QAction *> actions = menu->actions();
        for (qsizetype i = FixedItems; i < actions.size(); ++i) {
            menu->removeAction(actions.at(i));
            actions.at(i)->deleteLater();
        }
        for (const QString &caption : m_history.captions()) {
            QAction *entry = menu->addAction(caption);
            connect(entry, &QAction::triggered, this, [this, caption] { emit entryTriggered(caption); });
        }
    }
}
