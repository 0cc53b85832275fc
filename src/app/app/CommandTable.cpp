#include "CommandTable.h"

#include "TCSSWin.h"

namespace CommandTable {

namespace {
constexpr RowKind I = RowKind::Item;
constexpr RowKind S = RowKind::Separator;
constexpr RowKind Sub = RowKind::Submenu;
constexpr Check N = Check::None;
constexpr Check C = Check::Checkable;

// Each handler is a typed member of the window, so the compiler checks every row; the
// slot's name stays beside it as the object name that tests and menus look up.
template <auto Slot>
void run(TCSSWin &window)
{
    (window.*Slot)();
}
} // namespace

#define H(slot) #slot, &run<&TCSSWin::slot>
#define NONE nullptr, nullptr

const QList<MenuRow> &menuRows()
{
    static const QList<MenuRow> rows = {
        {I, "&File", nullptr, "&New", "Ctrl+N", H(New1Click), N},
        {I, "&File", nullptr, "&Open...", "Ctrl+O", H(Open1Click), N},
        {I, "&File", nullptr, "&Save", "Ctrl+S", H(Save1Click), N},
        {I, "&File", nullptr, "Save &As...", "F12", H(SaveAs1Click), N},
        {S, "&File", nullptr, nullptr, nullptr, NONE, N},
        {Sub, "&File", nullptr, "&History", nullptr, NONE, N},
        {I, "&File", "&History", "Clear &History", nullptr, H(ClearHistory1Click), N},
        {S, "&File", "&History", nullptr, nullptr, NONE, N},
        {S, "&File", nullptr, nullptr, nullptr, NONE, N},
        {I, "&File", nullptr, "&Print...", "Ctrl+P", H(Print1Click), N},
        {S, "&File", nullptr, nullptr, nullptr, NONE, N},
        {I, "&File", nullptr, "&Work Offline", nullptr, H(WorkOffline1Click), C},
        {I, "&File", nullptr, "E&xit", "Ctrl+Q", H(Exit1Click), N},

        {I, "&Edit", nullptr, "&Undo", "Ctrl+Z", H(Undo1Click), N},
        {I, "&Edit", nullptr, "&Redo", "Ctrl+Shift+Z;Ctrl+Y", H(Redo1Click), N},
        {S, "&Edit", nullptr, nullptr, nullptr, NONE, N},
        {I, "&Edit", nullptr, "&New Selector...", nullptr, H(NewSelector1Click), N},
        {I, "&Edit", nullptr, "&Rename Selector...", "F2", H(RenameSelector1Click), N},
        {I, "&Edit", nullptr, "&Delete Selector", nullptr, H(DeleteSelector1Click), N},
        {S, "&Edit", nullptr, nullptr, nullptr, NONE, N},
        {I, "&Edit", nullptr, "New &Property...", nullptr, H(NewProperty1Click), N},
        {I, "&Edit", nullptr, "&Edit Property...", "Ctrl+E", H(BoxDblClick), N},
        {I, "&Edit", nullptr, "Edit Property &Value Text...", nullptr, H(EditPropertyValue1Click), N},
        {I, "&Edit", nullptr, "Dele&te Property", nullptr, H(DeleteProperty1Click), N},
        {I, "&Edit", nullptr, "&Mark Property Important", nullptr, H(MarkImportant1Click), C},
        {S, "&Edit", nullptr, nullptr, nullptr, NONE, N},
        {I, "&Edit", nullptr, "&Find...", "Ctrl+F", H(Find1Click), N},
        {I, "&Edit", nullptr, "Rep&lace...", "Ctrl+H", H(Replace1Click), N},
        {I, "&Edit", nullptr, "F&ilter Selectors", "Ctrl+Shift+F", H(FilterSelectors1Click), N},

        {I, "&Clipboard", nullptr, "&Open From Clipboard", "Ctrl+Shift+V", H(OpenFromClipboard1Click), N},
        {I, "&Clipboard", nullptr, "&Copy HTML To Clipboard", "Ctrl+Shift+C", H(butCopyClick), N},

        {I, "&View", nullptr, "Preview Pa&ne", nullptr, H(PreviewPane1Click), C},
        {Sub, "&View", nullptr, "P&review Page", nullptr, NONE, N},
        {I, "&View", "P&review Page", "&Style Preview", nullptr, H(StylePreview1Click), N},
        {I, "&View", "P&review Page", "&Web Page Preview...", nullptr, H(PagePreview1Click), N},
        {S, "&View", "P&review Page", nullptr, nullptr, NONE, N},
        {I, "&View", nullptr, "&Undo History", nullptr, H(UndoHistory1Click), N},
        {I, "&View", nullptr, "&Colour Palette", nullptr, H(ColorPalette1Click), C},
        {S, "&View", nullptr, nullptr, nullptr, NONE, N},
        {I, "&View", nullptr, "&Options...", "Alt+Return;Alt+Enter", H(Options1Click), N},

        {I, "&Tools", nullptr, "&Import Style Rules...", nullptr, H(ImportStyleRules1Click), N},
        {S, "&Tools", nullptr, nullptr, nullptr, NONE, N},
        {I, "&Tools", nullptr, "&Validate Style Sheet", nullptr, H(ValidateStyleSheet1Click), N},

        {I, "&Help", nullptr, "&Help Topics", "F1", H(HelpTopics1Click), N},
        {I, "&Help", nullptr, "&Quick Start", nullptr, H(QuickStart1Click), N},
        {S, "&Help", nullptr, nullptr, nullptr, NONE, N},
        {Sub, "&Help", nullptr, "Velmara on the &Web", nullptr, NONE, N},
        {I, "&Help", "Velmara on the &Web", "Velmara &Home Page", nullptr, H(HomePage1Click), N},
        {I, "&Help", "Velmara on the &Web", "&Support Page", nullptr, H(SupportPage1Click), N},
        {I, "&Help", "Velmara on the &Web", "Send &E-mail", nullptr, H(SendEmail1Click), N},
        {S, "&Help", nullptr, nullptr, nullptr, NONE, N},
        {I, "&Help", nullptr, "&About Velmara", nullptr, H(About1Click), N},
    };
    return rows;
}

const QList<ToolButtonRow> &toolButtonRows()
{
    static const QList<ToolButtonRow> rows = {
        {"butNew", "New", ButtonKind::Push, H(New1Click)},
        {"butOpen", "Open", ButtonKind::PushWithMenu, H(Open1Click)},
        {"butSave", "Save", ButtonKind::PushWithMenu, H(Save1Click)},
        {nullptr, nullptr, ButtonKind::Separator, NONE},
        {"butHistory", "History", ButtonKind::MenuOnly, NONE},
        {nullptr, nullptr, ButtonKind::Separator, NONE},
        {"butUndo", "Undo", ButtonKind::Push, H(Undo1Click)},
        {"butRedo", "Redo", ButtonKind::Push, H(Redo1Click)},
        {nullptr, nullptr, ButtonKind::Separator, NONE},
        {"butNewSel", "New Selector", ButtonKind::Push, H(NewSelector1Click)},
        {nullptr, nullptr, ButtonKind::Separator, NONE},
        {"butNewProp", "New Property", ButtonKind::Push, H(NewProperty1Click)},
        {"butEditProp", "Edit Property Value", ButtonKind::PushWithMenu, H(BoxDblClick)},
        {"butDelProp", "Delete Property", ButtonKind::Push, H(DeleteProperty1Click)},
        {nullptr, nullptr, ButtonKind::Separator, NONE},
        {"butPreview", "Preview", ButtonKind::Toggle, H(butPreviewClick)},
        {"butValidate", "Validate Style Sheet", ButtonKind::Push, H(ValidateStyleSheet1Click)},
        {nullptr, nullptr, ButtonKind::Separator, NONE},
        {"butOffline", "Work Offline", ButtonKind::Toggle, H(butOfflineClick)},
    };
    return rows;
}

const QList<PopupRow> &popupRows()
{
    static const QList<PopupRow> rows = {
        {"butOpen", "Open...", H(Open1Click)},
        {"butOpen", "Open From Clipboard", H(OpenFromClipboard1Click)},
        {"butSave", "Save", H(Save1Click)},
        {"butSave", "Save As...", H(SaveAs1Click)},
        {"butSave", "Copy HTML To Clipboard", H(butCopyClick)},
        {"butHistory", "Clear History", H(ClearHistory1Click)},
        {"butHistory", nullptr, NONE},
        {"butEditProp", "Edit Property...", H(BoxDblClick)},
        {"butEditProp", "Edit Property Value Text...", H(EditPropertyValue1Click)},
        {"LV1", "New Selector...", H(NewSelector1Click)},
        {"LV1", "Rename Selector...", H(RenameSelector1Click)},
        {"LV1", "Delete Selector", H(DeleteSelector1Click)},
        {"Box", "New Property...", H(NewProperty1Click)},
        {"Box", "Edit Property...", H(BoxDblClick)},
        {"Box", "Edit Property Value Text...", H(EditPropertyValue1Click)},
        {"Box", "Delete Property", H(DeleteProperty1Click)},
        {"Box", nullptr, NONE},
        {"Box", "Mark Important", H(MarkImportant1Click)},
    };
    return rows;
}

} // namespace CommandTable
