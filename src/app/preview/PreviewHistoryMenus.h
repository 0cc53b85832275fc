#pragma once

#include "preview/PreviewHistory.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;

// The preview history shown in two menus (the preview pane's menu and View > Preview
// Page), each opening with three fixed items; the entries follow them, newest first.
class PreviewHistoryMenus : public QObject
{
    Q_OBJECT
public:
    static constexpr int FixedItems = 3;

    explicit PreviewHistoryMenus(QObject *parent = nullptr);

    void addMenu(QMenu *menu);
    PreviewHistory &history() { return m_history; }
    const PreviewHistory &history() const { return m_history; }

    // Brings both menus in step with the history.
    void sync();

signals:
    void entryTriggered(const QString &caption);

private:
    PreviewHistory m_history;
    QList<QPointer<QMenu>> m_menus;
};
