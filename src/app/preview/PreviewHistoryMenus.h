#pragma once

#include "core/preview/PreviewHistory.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;

// The preview history shown in two menus (the preview pane's menu and View > Preview
// Page), each opening with three fixed items; the entries follow them, newest first, and
// come before the menu's closing items, if it has any.
class PreviewHistoryMenus : public QObject
{
    Q_OBJECT
public:
    explicit PreviewHistoryMenus(QObject *parent = nullptr);

    // closingItem: the first item that stays after the entries; none: they end the menu.
    void addMenu(QMenu *menu, QAction *closingItem = nullptr);
    PreviewHistory &history() { return m_history; }
    const PreviewHistory &history() const { return m_history; }

    // Brings both menus in step with the history.
    void sync();

signals:
    void entryTriggered(const QString &caption);

private:
    PreviewHistory m_history;
    struct Menu
    {
        QPointer<QMenu> menu;
        QPointer<QAction> closingItem;
        QList<QAction *> entries;
    };
    QList<Menu> m_menus;
};
