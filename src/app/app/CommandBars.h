#pragma once

#include "app/app/CommandTable.h"

#include <QHash>
#include <QObject>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;
class TCSSWin;

// The window's menu bar, tool strip and context menus, built from the command table; each
// item runs its row's handler. Looks items up by the handler's or the button's name.
class CommandBars : public QObject
{
    Q_OBJECT
public:
    // Builds the menu bar and the tool strip (in toolPanel) and the context menus of the
    // two lists.
    CommandBars(TCSSWin &window, QWidget *toolPanel, QWidget *selectorList, QWidget *propertyList);

    QToolButton *toolButton(const QString &name) const { return m_toolButtons.value(name); }
    // The menu bar action bound to a handler ("Save1Click" ...).
    QAction *menuAction(const QString &handler) const { return m_menuActions.value(handler); }
    QMenu *menu(const QString &title) const { return m_menus.value(title); } // "&File" ...
    QMenu *historyMenu() const { return m_historyMenu; }
    QMenu *previewPageMenu() const { return m_previewPageMenu; }
    QMenu *selectorPopup() const { return m_selectorPopup; }
    QMenu *propertyPopup() const { return m_propertyPopup; }
    // The two toggles: one action each, shared by the menu and the tool button.
    QAction *previewPaneAction() const { return m_previewPaneAction; }
    QAction *workOfflineAction() const { return m_workOfflineAction; }

private:
    void buildMenus();
    void buildToolStrip(QWidget *toolPanel);
    void buildPopups(QWidget *selectorList, QWidget *propertyList);
    QAction *makeHandlerAction(const QString &caption, const char *handler, CommandTable::Handler run,
                               QObject *parent);

    TCSSWin &m_window;
    QToolBar *m_toolStrip = nullptr;
    QHash<QString, QAction *> m_menuActions;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, QToolButton *> m_toolButtons;
    QMenu *m_historyMenu = nullptr;
    QMenu *m_previewPageMenu = nullptr;
    QMenu *m_selectorPopup = nullptr;
    QMenu *m_propertyPopup = nullptr;
    QAction *m_previewPaneAction = nullptr;
    QAction *m_workOfflineAction = nullptr;
};
