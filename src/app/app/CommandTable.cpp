/*
 * Defines the commands of the menu bar, the tool strip and the popup menus as three constant
 * tables. A row pairs its untranslated text with a handler name and a plain function pointer that
 * takes the window; calling it fetches the owning controller from the window and calls the slot
 * there, or calls the window's own slot. CommandBars walks the tables in order, so row order is
 * display order. The tables refer to each other, and CommandBars to them, by raw strings: menu
 * titles, submenu captions, button names and handler names, which the compiler does not compare.
 */
#include "app/app/CommandTable.h"

#include "app/app/DocumentController.h"
#include "app/app/EditingController.h"
#include "app/app/PropertyController.h"
#include "app/app/SelectorController.h"
#include "app/app/TCSSWin.h"
#include "app/help/HelpController.h"
#include "app/import/ImportController.h"
#include "app/options/OptionsController.h"
#include "app/palette/PaletteController.h"
#include "app/preview/PreviewController.h"
#include "app/search/SearchController.h"
#include "app/validation/ValidationController.h"

#include <QtGlobal>

namespace CommandTable {

namespace {
// Short names keep a menu row on one line. The kind decides which fields count: an Item uses them
// all, a Submenu needs its title and caption, and a Separator only the menu it goes into.
constexpr RowKind I = RowKind::Item;
constexpr RowKind S = RowKind::Separator;
constexpr RowKind Sub = RowKind::Submenu;
// The last field of a menu row. Checkable makes the action show a check mark; the state itself is
// not part of the table and has to be set while the program runs.
constexpr Check N = Check::None;
constexpr Check C = Check::Checkable;

// Each handler is a typed member of the feature that owns it (or of the window), so the
// compiler checks every row; the slot's name stays beside it as the object name that
// tests and menus look up, and the window keeps a slot of that name forwarding to it.
template <auto Feature, auto Slot>
void run(TCSSWin &window)
{
    ((window.*Feature)().*Slot)();
}

// The counterpart of run() for slots that the window implements itself, such as Undo1Click. Each
// slot gives its own instantiation, whose address is an ordinary function pointer, so a row needs
// no captured state and the window is supplied only when the command runs.
template <auto Slot>
void runOwn(TCSSWin &window)
{
    (window.*Slot)();
}
} // namespace

// Expands to two initialisers, the handler name and its function, so it fills two neighbouring
// fields of a row. F(documents, DocumentController, New1Click) gives "New1Click" and a function
// that does window.documents().New1Click(). The controller is fetched at each call, not when the
// table is built. Name and pointer come from the same token and cannot drift apart, but strings
// compared elsewhere, such as "New1Click" in AppIcons::forCommand(), do not follow a renamed slot,
// and the compiler will not notice. An overloaded slot does not compile here, as the template
// argument could not be deduced.
#define F(feature, Controller, slot) #slot, &run<&TCSSWin::feature, &Controller::slot>
// The same pair for a slot of the window: W(Exit1Click) gives "Exit1Click" and a function that
// does window.Exit1Click().
#define W(slot) #slot, &runOwn<&TCSSWin::slot>
// Fills the same two fields for rows that run nothing: separators, submenus and the History
// button. makeHandlerAction() leaves an action with these values unconnected.
#define NONE nullptr, nullptr

// Rows of the menu bar, in the order kind, menu title, submenu, caption, shortcut, handler name,
// function, check. A null submenu places the row directly in the top menu; otherwise the text must
// equal the caption of an earlier Submenu row under the same title. The separator after "Clear
// &History", for example, names "&History" and so goes inside that submenu, while the next
// separator has null there and goes into File itself. A title that differs in a single character,
// even in its ampersand, would open another top menu.
const QList<MenuRow> &menuRows()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and repeated calls cost nothing. QT_TRANSLATE_NOOP leaves the literal as it is and
    // only marks it for the translation tools; its context must stay "CommandTable", the one
    // caption() translates with. Only this table holds shortcuts: the same key on a second enabled
    // action of the window would be ambiguous to Qt, and neither would run. Alternatives are split
    // at semicolons, as in "Alt+Return;Alt+Enter".
    static const QList<MenuRow> rows = {
        {I, QT_TRANSLATE_NOOP("CommandTable", "&File"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&New"), "Ctrl+N", F(documents, DocumentController, New1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&File"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Open..."), "Ctrl+O", F(documents, DocumentController, Open1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&File"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Save"), "Ctrl+S", F(documents, DocumentController, Save1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&File"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "Save &As..."), "F12", F(documents, DocumentController, SaveAs1Click), N},
        {S, QT_TRANSLATE_NOOP("CommandTable", "&File"), nullptr, nullptr, nullptr, NONE, N},
        {Sub, QT_TRANSLATE_NOOP("CommandTable", "&File"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&History"), nullptr, NONE, N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&File"), QT_TRANSLATE_NOOP("CommandTable", "&History"), QT_TRANSLATE_NOOP("CommandTable", "Clear &History"), nullptr, F(documents, DocumentController, ClearHistory1Click), N},
        {S, QT_TRANSLATE_NOOP("CommandTable", "&File"), QT_TRANSLATE_NOOP("CommandTable", "&History"), nullptr, nullptr, NONE, N},
        {S, QT_TRANSLATE_NOOP("CommandTable", "&File"), nullptr, nullptr, nullptr, NONE, N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&File"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Print..."), "Ctrl+P", F(preview, PreviewController, Print1Click), N},
        {S, QT_TRANSLATE_NOOP("CommandTable", "&File"), nullptr, nullptr, nullptr, NONE, N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&File"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Work Offline"), nullptr, F(preview, PreviewController, WorkOffline1Click), C},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&File"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "E&xit"), "Ctrl+Q", W(Exit1Click), N},

        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Undo"), "Ctrl+Z", W(Undo1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "Red&o"), "Ctrl+Shift+Z;Ctrl+Y", W(Redo1Click), N},
        {S, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, nullptr, nullptr, NONE, N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&New Selector..."), nullptr, F(selectors, SelectorController, NewSelector1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Rename Selector..."), "F2", F(selectors, SelectorController, RenameSelector1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Delete Selector"), nullptr, F(selectors, SelectorController, DeleteSelector1Click), N},
        {S, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, nullptr, nullptr, NONE, N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "New &Property..."), nullptr, F(properties, PropertyController, NewProperty1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Edit Property..."), "Ctrl+E", F(editing, EditingController, BoxDblClick), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "Edit Property &Value Text..."), nullptr, F(properties, PropertyController, EditPropertyValue1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "Dele&te Property"), nullptr, F(properties, PropertyController, DeleteProperty1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Mark Property Important"), nullptr, F(properties, PropertyController, MarkImportant1Click), C},
        {S, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, nullptr, nullptr, NONE, N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Find..."), "Ctrl+F", F(search, SearchController, Find1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "Rep&lace..."), "Ctrl+H", F(search, SearchController, Replace1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "F&ilter Selectors"), "Ctrl+Shift+F", F(search, SearchController, FilterSelectors1Click), N},

        {I, QT_TRANSLATE_NOOP("CommandTable", "&Clipboard"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Open From Clipboard"), "Ctrl+Shift+V", F(documents, DocumentController, OpenFromClipboard1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Clipboard"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Copy HTML To Clipboard"), "Ctrl+Shift+C", F(documents, DocumentController, butCopyClick), N},

        {I, QT_TRANSLATE_NOOP("CommandTable", "&View"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "Preview Pa&ne"), nullptr, F(preview, PreviewController, PreviewPane1Click), C},
        {Sub, QT_TRANSLATE_NOOP("CommandTable", "&View"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "P&review Page"), nullptr, NONE, N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&View"), QT_TRANSLATE_NOOP("CommandTable", "P&review Page"), QT_TRANSLATE_NOOP("CommandTable", "&Style Preview"), nullptr, F(preview, PreviewController, StylePreview1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&View"), QT_TRANSLATE_NOOP("CommandTable", "P&review Page"), QT_TRANSLATE_NOOP("CommandTable", "&Web Page Preview..."), nullptr, F(preview, PreviewController, PagePreview1Click), N},
        {S, QT_TRANSLATE_NOOP("CommandTable", "&View"), QT_TRANSLATE_NOOP("CommandTable", "P&review Page"), nullptr, nullptr, NONE, N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&View"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Undo History"), nullptr, W(UndoHistory1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&View"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Colour Palette"), nullptr, F(palette, PaletteController, ColorPalette1Click), C},
        {S, QT_TRANSLATE_NOOP("CommandTable", "&View"), nullptr, nullptr, nullptr, NONE, N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&View"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Options..."), "Alt+Return;Alt+Enter", F(options, OptionsController, Options1Click), N},

        {I, QT_TRANSLATE_NOOP("CommandTable", "&Tools"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Import Style Rules..."), nullptr, F(imports, ImportController, ImportStyleRules1Click), N},
        {S, QT_TRANSLATE_NOOP("CommandTable", "&Tools"), nullptr, nullptr, nullptr, NONE, N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Tools"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Validate Style Sheet"), nullptr, F(validation, ValidationController, ValidateStyleSheet1Click), N},

        {I, QT_TRANSLATE_NOOP("CommandTable", "&Help"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Help Topics"), "F1", F(help, HelpController, HelpTopics1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Help"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Quick Start"), nullptr, F(help, HelpController, QuickStart1Click), N},
        {S, QT_TRANSLATE_NOOP("CommandTable", "&Help"), nullptr, nullptr, nullptr, NONE, N},
        {Sub, QT_TRANSLATE_NOOP("CommandTable", "&Help"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "Velmara on the &Web"), nullptr, NONE, N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Help"), QT_TRANSLATE_NOOP("CommandTable", "Velmara on the &Web"), QT_TRANSLATE_NOOP("CommandTable", "Velmara &Home Page"), nullptr, F(help, HelpController, HomePage1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Help"), QT_TRANSLATE_NOOP("CommandTable", "Velmara on the &Web"), QT_TRANSLATE_NOOP("CommandTable", "&Support Page"), nullptr, F(help, HelpController, SupportPage1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Help"), QT_TRANSLATE_NOOP("CommandTable", "Velmara on the &Web"), QT_TRANSLATE_NOOP("CommandTable", "Send &E-mail"), nullptr, F(help, HelpController, SendEmail1Click), N},
        {S, QT_TRANSLATE_NOOP("CommandTable", "&Help"), nullptr, nullptr, nullptr, NONE, N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Help"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&About Velmara"), nullptr, F(help, HelpController, About1Click), N},
    };
    return rows;
}

// Rows of the tool strip from left to right: name, hint, kind, handler name and function. The name
// becomes the button's object name and the key for its icon, for CommandBars::toolButton() and for
// the popup rows that belong to it. The hint serves as tooltip and as the button's text.
// Separators have no name, and CommandBars skips past them before reading one.
const QList<ToolButtonRow> &toolButtonRows()
{
    // The kind and the popup table have to agree: PushWithMenu and MenuOnly buttons get a menu
    // from the rows that name them, while popup rows naming a Push or Toggle button would be
    // ignored. The Toggle rows have slots of their own, so a click on butPreview runs
    // butPreviewClick and the menu item runs PreviewPane1Click, although both share one check
    // state.
    static const QList<ToolButtonRow> rows = {
        {"butNew", QT_TRANSLATE_NOOP("CommandTable", "New"), ButtonKind::Push, F(documents, DocumentController, New1Click)},
        {"butOpen", QT_TRANSLATE_NOOP("CommandTable", "Open"), ButtonKind::PushWithMenu, F(documents, DocumentController, Open1Click)},
        {"butSave", QT_TRANSLATE_NOOP("CommandTable", "Save"), ButtonKind::PushWithMenu, F(documents, DocumentController, Save1Click)},
        {nullptr, nullptr, ButtonKind::Separator, NONE},
        {"butHistory", QT_TRANSLATE_NOOP("CommandTable", "History"), ButtonKind::MenuOnly, NONE},
        {nullptr, nullptr, ButtonKind::Separator, NONE},
        {"butUndo", QT_TRANSLATE_NOOP("CommandTable", "Undo"), ButtonKind::Push, W(Undo1Click)},
        {"butRedo", QT_TRANSLATE_NOOP("CommandTable", "Redo"), ButtonKind::Push, W(Redo1Click)},
        {nullptr, nullptr, ButtonKind::Separator, NONE},
        {"butNewSel", QT_TRANSLATE_NOOP("CommandTable", "New Selector"), ButtonKind::Push, F(selectors, SelectorController, NewSelector1Click)},
        {nullptr, nullptr, ButtonKind::Separator, NONE},
        {"butNewProp", QT_TRANSLATE_NOOP("CommandTable", "New Property"), ButtonKind::Push, F(properties, PropertyController, NewProperty1Click)},
        {"butEditProp", QT_TRANSLATE_NOOP("CommandTable", "Edit Property Value"), ButtonKind::PushWithMenu, F(editing, EditingController, BoxDblClick)},
        {"butDelProp", QT_TRANSLATE_NOOP("CommandTable", "Delete Property"), ButtonKind::Push, F(properties, PropertyController, DeleteProperty1Click)},
        {nullptr, nullptr, ButtonKind::Separator, NONE},
        {"butPreview", QT_TRANSLATE_NOOP("CommandTable", "Preview"), ButtonKind::Toggle, F(preview, PreviewController, butPreviewClick)},
        {"butValidate", QT_TRANSLATE_NOOP("CommandTable", "Validate Style Sheet"), ButtonKind::Push, F(validation, ValidationController, ValidateStyleSheet1Click)},
        {nullptr, nullptr, ButtonKind::Separator, NONE},
        {"butOffline", QT_TRANSLATE_NOOP("CommandTable", "Work Offline"), ButtonKind::Toggle, F(preview, PreviewController, butOfflineClick)},
    };
    return rows;
}

// Items of the drop-down menus of tool buttons and of the context menus of the two lists, told
// apart by owner: a button's name, or "LV1" for the selector list and "Box" for the property list.
// A row with any other owner would appear nowhere and raise no error.
const QList<PopupRow> &popupRows()
{
    // Only the order among rows of one owner matters, since CommandBars filters the whole list
    // anew for each button with a menu and once more for the two lists. A null caption makes a
    // separator. BoxDblClick and MarkImportant1Click under "Box" are recognised by name in
    // CommandBars::buildPopups(), which makes the first the default item and the second checkable,
    // so a new name for either slot has to be entered there too.
    static const QList<PopupRow> rows = {
        {"butOpen", QT_TRANSLATE_NOOP("CommandTable", "Open..."), F(documents, DocumentController, Open1Click)},
        {"butOpen", QT_TRANSLATE_NOOP("CommandTable", "Open From Clipboard"), F(documents, DocumentController, OpenFromClipboard1Click)},
        {"butSave", QT_TRANSLATE_NOOP("CommandTable", "Save"), F(documents, DocumentController, Save1Click)},
        {"butSave", QT_TRANSLATE_NOOP("CommandTable", "Save As..."), F(documents, DocumentController, SaveAs1Click)},
        {"butSave", QT_TRANSLATE_NOOP("CommandTable", "Copy HTML To Clipboard"), F(documents, DocumentController, butCopyClick)},
        {"butHistory", QT_TRANSLATE_NOOP("CommandTable", "Clear History"), F(documents, DocumentController, ClearHistory1Click)},
        {"butHistory", nullptr, NONE},
        {"butEditProp", QT_TRANSLATE_NOOP("CommandTable", "Edit Property..."), F(editing, EditingController, BoxDblClick)},
        {"butEditProp", QT_TRANSLATE_NOOP("CommandTable", "Edit Property Value Text..."), F(properties, PropertyController, EditPropertyValue1Click)},
        {"LV1", QT_TRANSLATE_NOOP("CommandTable", "New Selector..."), F(selectors, SelectorController, NewSelector1Click)},
        {"LV1", QT_TRANSLATE_NOOP("CommandTable", "Rename Selector..."), F(selectors, SelectorController, RenameSelector1Click)},
        {"LV1", QT_TRANSLATE_NOOP("CommandTable", "Delete Selector"), F(selectors, SelectorController, DeleteSelector1Click)},
        {"Box", QT_TRANSLATE_NOOP("CommandTable", "New Property..."), F(properties, PropertyController, NewProperty1Click)},
        {"Box", QT_TRANSLATE_NOOP("CommandTable", "Edit Property..."), F(editing, EditingController, BoxDblClick)},
        {"Box", QT_TRANSLATE_NOOP("CommandTable", "Edit Property Value Text..."), F(properties, PropertyController, EditPropertyValue1Click)},
        {"Box", QT_TRANSLATE_NOOP("CommandTable", "Delete Property"), F(properties, PropertyController, DeleteProperty1Click)},
        {"Box", nullptr, NONE},
        {"Box", QT_TRANSLATE_NOOP("CommandTable", "Mark Important"), F(properties, PropertyController, MarkImportant1Click)},
    };
    return rows;
}

} // namespace CommandTable
