/*
 * Turns the rows of the command table into menus, tool buttons and context menus whose items call
 * their row's function with the window. Rows are matched to menus and buttons by the table's
 * untranslated text, so the lookups work in any language and only the displayed text is
 * translated. The menu bar has to be built before the tool strip, because it creates the two
 * toggle actions that the strip's buttons connect to. The hashes and pointers filled on the way
 * are what the accessors return later.
 */
#include "app/app/CommandBars.h"

#include "app/app/AppIcons.h"
#include "app/app/TCSSWin.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

QString latin(const char *text)
{
    return QString::fromLatin1(text);
}

// A text of the command table as the user reads it; the table's own text stays the key.
QString caption(const char *text)
{
    return QCoreApplication::translate("CommandTable", text);
}

} // namespace

CommandBars::CommandBars(TCSSWin &window, QWidget *toolPanel, QWidget *selectorList, QWidget *propertyList)
    : QObject(&window), m_window(window)
{
    buildMenus();
    buildToolStrip(toolPanel);
    buildPopups(selectorList, propertyList);
}

// Without both a handler name and a function the action stays unnamed and unconnected, as for
// butHistory, whose button only opens its menu. The parent owns the action, while this object is
// the connection's context, so the connection ends when either of them is destroyed.
QAction *CommandBars::makeHandlerAction(const QString &caption, const char *handler, CommandTable::Handler run,
                                        QObject *parent)
{
    auto *action = new QAction(caption, parent);
    if (handler && run) {
        action->setObjectName(QString::fromLatin1(handler));
        connect(action, &QAction::triggered, this, [this, run] { run(m_window); });
    }
    return action;
}

void CommandBars::buildMenus()
{
    QMenuBar *bar = m_window.menuBar();
    bar->setObjectName(QStringLiteral("TBToolbar1"));
    QHash<QString, QMenu *> submenus;
    for (const CommandTable::MenuRow &row : CommandTable::menuRows()) {
        const QString title = latin(row.menu);
        // The first row with a new title creates the top menu, so the titles appear on the bar in
        // the order the table first mentions them.
        QMenu *top = m_menus.value(title);
        if (!top) {
            top = bar->addMenu(caption(row.menu));
            m_menus.insert(title, top);
        }
        // A submenu is found by title and raw caption, such as "&File/&History". Its Submenu row
        // must come before the rows placed in it; otherwise the lookup falls back to the top menu
        // and they land there.
        QMenu *target = top;
        if (row.submenu)
            target = submenus.value(title + QLatin1Char('/') + latin(row.submenu), top);
        switch (row.kind) {
        case CommandTable::RowKind::Separator:
            target->addSeparator();
            break;
        case CommandTable::RowKind::Submenu:
            submenus.insert(title + QLatin1Char('/') + latin(row.caption), target->addMenu(caption(row.caption)));
            break;
        case CommandTable::RowKind::Item: {
            QAction *action = nullptr;
            const QByteArray handler(row.handler);
            const CommandTable::Handler run = row.run;
            // The two toggles are one action shared with their tool buttons, so the
            // button and the menu check can never disagree.
            if (handler == "PreviewPane1Click" || handler == "WorkOffline1Click") {
                action = new QAction(caption(row.caption), this);
                action->setObjectName(latin(row.handler));
                action->setCheckable(true);
                // triggered follows a user's choice or trigger(), not setChecked(), so the tool
                // button can change the check without running this handler as well.
                connect(action, &QAction::triggered, this, [this, run](bool) { run(m_window); });
                (handler == "PreviewPane1Click" ? m_previewPaneAction : m_workOfflineAction) = action;
            } else {
                action = makeHandlerAction(caption(row.caption), row.handler, row.run, this);
                action->setCheckable(row.check == CommandTable::Check::Checkable);
                // A check box shows in the icon's place, so only plain commands get one.
                if (!action->isCheckable())
                    action->setIcon(AppIcons::forCommand(handler));
            }
            // Semicolons separate alternatives: "Ctrl+Shift+Z;Ctrl+Y" becomes two key sequences,
            // and either one triggers the action.
            if (row.shortcut) {
                QList<QKeySequence> keys;
                for (const QString &key : latin(row.shortcut).split(QLatin1Char(';')))
                    keys << QKeySequence(key);
                action->setShortcuts(keys);
                action->setShortcutContext(Qt::WindowShortcut);
            }
            target->addAction(action);
            // menuAction() looks the action up by this name; a second menu row with the same
            // handler would replace the first one here.
            m_menuActions.insert(latin(row.handler), action);
            break;
        }
        }
    }
    // The keys repeat the table's title and caption, ampersands included. If either text changes
    // in the table, it must change here too, or the lookup gives null.
    m_historyMenu = submenus.value(QStringLiteral("&File/&History"));
    m_previewPageMenu = submenus.value(QStringLiteral("&View/P&review Page"));
}

void CommandBars::buildToolStrip(QWidget *toolPanel)
{
    auto *layout = new QHBoxLayout(toolPanel);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    m_toolStrip = new QToolBar(toolPanel);
    m_toolStrip->setObjectName(QStringLiteral("ToolStrip"));
    m_toolStrip->setIconSize(QSize(16, 16));
    m_toolStrip->setMovable(false);
    m_toolStrip->setFloatable(false);
    m_toolStrip->setStyleSheet(QStringLiteral("QToolBar { background: transparent; border: none; spacing: 1px; }"));
    layout->addWidget(m_toolStrip);
    layout->addStretch(1);

    // Keyed by the button names of the table; a name with no entry here gets an empty icon.
    const QHash<QString, QIcon> icons = {
        {QStringLiteral("butNew"), AppIcons::newDocument()},
        {QStringLiteral("butOpen"), AppIcons::open()},
        {QStringLiteral("butSave"), AppIcons::save()},
        {QStringLiteral("butHistory"), AppIcons::history()},
        {QStringLiteral("butUndo"), AppIcons::undo()},
        {QStringLiteral("butRedo"), AppIcons::redo()},
        {QStringLiteral("butNewSel"), AppIcons::newSelector()},
        {QStringLiteral("butNewProp"), AppIcons::newProperty()},
        {QStringLiteral("butEditProp"), AppIcons::editProperty()},
        {QStringLiteral("butDelProp"), AppIcons::deleteProperty()},
        {QStringLiteral("butPreview"), AppIcons::preview()},
        {QStringLiteral("butValidate"), AppIcons::validate()},
        {QStringLiteral("butOffline"), AppIcons::offline()},
    };

    for (const CommandTable::ToolButtonRow &row : CommandTable::toolButtonRows()) {
        if (row.kind == CommandTable::ButtonKind::Separator) {
            m_toolStrip->addSeparator();
            continue;
        }
        const QString name = latin(row.name);
        auto *button = new QToolButton(m_toolStrip);
        button->setObjectName(name);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        QAction *action = nullptr;
        if (row.kind == CommandTable::ButtonKind::Toggle) {
            // Any Toggle row not named butPreview gets the offline action, so a third toggle would
            // need its own case here.
            action = name == QLatin1String("butPreview") ? m_previewPaneAction : m_workOfflineAction;
            // The shared action runs the menu's handler; a click on the button has its own.
            button->setCheckable(true);
            // toggled fires on each change of the check, whether by the user or by code, so the
            // button follows both. Setting the state it already has emits nothing, which keeps the
            // two from calling each other endlessly.
            connect(action, &QAction::toggled, button, &QToolButton::setChecked);
            connect(button, &QToolButton::clicked, this, [this, button, action, run = row.run] {
                // The click has already flipped the button, so the action is brought level with it
                // before the handler runs.
                action->setChecked(button->isChecked());
                run(m_window);
            });
            button->setIcon(icons.value(name));
            // Not shown beside the icon, but the name assistive technology reads.
            button->setText(caption(row.hint));
        } else {
            // The button owns this action and takes its text, icon and enabled state from it.
            action = makeHandlerAction(caption(row.hint), row.handler, row.run, button);
            action->setIcon(icons.value(name));
            button->setDefaultAction(action);
        }
        button->setToolTip(caption(row.hint));
        // The menu's items are the popup rows that name this button as owner, so "butSave"
        // collects Save, Save As and Copy HTML. With MenuButtonPopup a click still runs the
        // button's handler and a separate arrow opens the menu; with InstantPopup a press opens
        // the menu at once.
        if (row.kind == CommandTable::ButtonKind::PushWithMenu || row.kind == CommandTable::ButtonKind::MenuOnly) {
            auto *popup = new QMenu(button);
            popup->setObjectName(name + QStringLiteral("Menu"));
            for (const CommandTable::PopupRow &item : CommandTable::popupRows()) {
                if (latin(item.owner) != name)
                    continue;
                if (!item.caption)
                    popup->addSeparator();
                else
                    popup->addAction(makeHandlerAction(caption(item.caption), item.handler, item.run, popup));
            }
            button->setMenu(popup);
            button->setPopupMode(row.kind == CommandTable::ButtonKind::MenuOnly ? QToolButton::InstantPopup
                                                                                : QToolButton::MenuButtonPopup);
        }
        m_toolStrip->addWidget(button);
        m_toolButtons.insert(name, button);
    }
    // The property buttons start disabled. All three names must have a row in the table, because
    // the pointer looked up is used unchecked.
    for (const char *name : {"butNewProp", "butEditProp", "butDelProp"})
        m_toolButtons.value(latin(name))->setEnabled(false);
}

void CommandBars::buildPopups(QWidget *selectorList, QWidget *propertyList)
{
    m_selectorPopup = new QMenu(selectorList);
    m_selectorPopup->setObjectName(QStringLiteral("PopSelector"));
    m_propertyPopup = new QMenu(propertyList);
    m_propertyPopup->setObjectName(QStringLiteral("PopProperty"));
    // Picks out the rows owned by the two lists; rows owned by tool buttons were already used by
    // buildToolStrip() and are skipped here.
    for (const CommandTable::PopupRow &item : CommandTable::popupRows()) {
        QMenu *popup = nullptr;
        if (qstrcmp(item.owner, "LV1") == 0)
            popup = m_selectorPopup;
        else if (qstrcmp(item.owner, "Box") == 0)
            popup = m_propertyPopup;
        if (!popup)
            continue;
        if (!item.caption) {
            popup->addSeparator();
            continue;
        }
        QAction *action = makeHandlerAction(caption(item.caption), item.handler, item.run, popup);
        popup->addAction(action);
        // The default item is only shown differently in the menu; this does not bind a
        // double-click.
        if (qstrcmp(item.handler, "BoxDblClick") == 0 && popup == m_propertyPopup)
            popup->setDefaultAction(action);
        // Popup rows carry no check setting, unlike menu rows, so the checkable item is picked by
        // its handler's name.
        if (qstrcmp(item.handler, "MarkImportant1Click") == 0)
            action->setCheckable(true);
    }
}
