#pragma once

#include <QList>

class TCSSWin;

// The window's commands as data: each row puts one item into a menu of the menu bar
// (or into a submenu of it) and names the TCSSWin slot it triggers, whose feature runs
// it (TCSSWin forwards each slot to that feature's controller). Building the
// menus from this table keeps captions, shortcuts and handlers in one place.
namespace CommandTable {

// Runs one command of the window.
using Handler = void (*)(TCSSWin &);

enum class RowKind {
    Item,
    Separator,
    Submenu, // a submenu header; its items name it in `submenu`
};

enum class Check {
    None,
    Checkable,
};

struct MenuRow
{
    RowKind kind;
    const char *menu;     // menu bar title, with its access key
    const char *submenu;  // the submenu the row belongs to, or nullptr
    const char *caption;  // item caption (Item, Submenu)
    const char *shortcut; // portable key sequence text (";" between alternatives), or nullptr
    const char *handler;  // TCSSWin slot name, or nullptr
    Handler run;          // calls the slot's owner
    Check check;
};

// A tool button of the tool strip, left to right; nullptr names stand for separators.
enum class ButtonKind {
    Push,
    PushWithMenu, // push, with a drop-down menu of further commands
    MenuOnly,     // opens its drop-down menu
    Toggle,
    Separator,
};

struct ToolButtonRow
{
    const char *name;    // object name (butNew ...)
    const char *hint;    // tool tip
    ButtonKind kind;
    const char *handler; // slot for a push; nullptr for menu-only and separators
    Handler run;
};

// An item of a tool button's drop-down menu or of a context menu.
struct PopupRow
{
    const char *owner;   // tool button name, or the list's name for a context menu
    const char *caption; // nullptr for a separator
    const char *handler;
    Handler run;
};

const QList<MenuRow> &menuRows();
const QList<ToolButtonRow> &toolButtonRows();
const QList<PopupRow> &popupRows();

} // namespace CommandTable
