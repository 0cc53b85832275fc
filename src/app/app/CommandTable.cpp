#include "app/app/CommandTable.h"

#include "app/app/TCSSWin.h"

#include <QtGlobal>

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
        {I, QT_TRANSLATE_NOOP("CommandTable", "&File"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&New"), "Ctrl+N", H(New1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&File"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Open..."), "Ctrl+O", H(Open1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&File"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Save"), "Ctrl+S", H(Save1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&File"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "Save &As..."), "F12", H(SaveAs1Click), N},
        {S, QT_TRANSLATE_NOOP("CommandTable", "&File"), nullptr, nullptr, nullptr, NONE, N},
        {Sub, QT_TRANSLATE_NOOP("CommandTable", "&File"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&History"), nullptr, NONE, N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&File"), QT_TRANSLATE_NOOP("CommandTable", "&History"), QT_TRANSLATE_NOOP("CommandTable", "Clear &History"), nullptr, H(ClearHistory1Click), N},
        {S, QT_TRANSLATE_NOOP("CommandTable", "&File"), QT_TRANSLATE_NOOP("CommandTable", "&History"), nullptr, nullptr, NONE, N},
        {S, QT_TRANSLATE_NOOP("CommandTable", "&File"), nullptr, nullptr, nullptr, NONE, N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&File"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Print..."), "Ctrl+P", H(Print1Click), N},
        {S, QT_TRANSLATE_NOOP("CommandTable", "&File"), nullptr, nullptr, nullptr, NONE, N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&File"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Work Offline"), nullptr, H(WorkOffline1Click), C},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&File"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "E&xit"), "Ctrl+Q", H(Exit1Click), N},

        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Undo"), "Ctrl+Z", H(Undo1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "Red&o"), "Ctrl+Shift+Z;Ctrl+Y", H(Redo1Click), N},
        {S, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, nullptr, nullptr, NONE, N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&New Selector..."), nullptr, H(NewSelector1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Rename Selector..."), "F2", H(RenameSelector1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Delete Selector"), nullptr, H(DeleteSelector1Click), N},
        {S, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, nullptr, nullptr, NONE, N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "New &Property..."), nullptr, H(NewProperty1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Edit Property..."), "Ctrl+E", H(BoxDblClick), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "Edit Property &Value Text..."), nullptr, H(EditPropertyValue1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "Dele&te Property"), nullptr, H(DeleteProperty1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Mark Property Important"), nullptr, H(MarkImportant1Click), C},
        {S, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, nullptr, nullptr, NONE, N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Find..."), "Ctrl+F", H(Find1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "Rep&lace..."), "Ctrl+H", H(Replace1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Edit"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "F&ilter Selectors"), "Ctrl+Shift+F", H(FilterSelectors1Click), N},

        {I, QT_TRANSLATE_NOOP("CommandTable", "&Clipboard"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Open From Clipboard"), "Ctrl+Shift+V", H(OpenFromClipboard1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Clipboard"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Copy HTML To Clipboard"), "Ctrl+Shift+C", H(butCopyClick), N},

        {I, QT_TRANSLATE_NOOP("CommandTable", "&View"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "Preview Pa&ne"), nullptr, H(PreviewPane1Click), C},
        {Sub, QT_TRANSLATE_NOOP("CommandTable", "&View"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "P&review Page"), nullptr, NONE, N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&View"), QT_TRANSLATE_NOOP("CommandTable", "P&review Page"), QT_TRANSLATE_NOOP("CommandTable", "&Style Preview"), nullptr, H(StylePreview1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&View"), QT_TRANSLATE_NOOP("CommandTable", "P&review Page"), QT_TRANSLATE_NOOP("CommandTable", "&Web Page Preview..."), nullptr, H(PagePreview1Click), N},
        {S, QT_TRANSLATE_NOOP("CommandTable", "&View"), QT_TRANSLATE_NOOP("CommandTable", "P&review Page"), nullptr, nullptr, NONE, N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&View"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Undo History"), nullptr, H(UndoHistory1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&View"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Colour Palette"), nullptr, H(ColorPalette1Click), C},
        {S, QT_TRANSLATE_NOOP("CommandTable", "&View"), nullptr, nullptr, nullptr, NONE, N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&View"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Options..."), "Alt+Return;Alt+Enter", H(Options1Click), N},

        {I, QT_TRANSLATE_NOOP("CommandTable", "&Tools"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Import Style Rules..."), nullptr, H(ImportStyleRules1Click), N},
        {S, QT_TRANSLATE_NOOP("CommandTable", "&Tools"), nullptr, nullptr, nullptr, NONE, N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Tools"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Validate Style Sheet"), nullptr, H(ValidateStyleSheet1Click), N},

        {I, QT_TRANSLATE_NOOP("CommandTable", "&Help"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Help Topics"), "F1", H(HelpTopics1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Help"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&Quick Start"), nullptr, H(QuickStart1Click), N},
        {S, QT_TRANSLATE_NOOP("CommandTable", "&Help"), nullptr, nullptr, nullptr, NONE, N},
        {Sub, QT_TRANSLATE_NOOP("CommandTable", "&Help"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "Velmara on the &Web"), nullptr, NONE, N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Help"), QT_TRANSLATE_NOOP("CommandTable", "Velmara on the &Web"), QT_TRANSLATE_NOOP("CommandTable", "Velmara &Home Page"), nullptr, H(HomePage1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Help"), QT_TRANSLATE_NOOP("CommandTable", "Velmara on the &Web"), QT_TRANSLATE_NOOP("CommandTable", "&Support Page"), nullptr, H(SupportPage1Click), N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Help"), QT_TRANSLATE_NOOP("CommandTable", "Velmara on the &Web"), QT_TRANSLATE_NOOP("CommandTable", "Send &E-mail"), nullptr, H(SendEmail1Click), N},
        {S, QT_TRANSLATE_NOOP("CommandTable", "&Help"), nullptr, nullptr, nullptr, NONE, N},
        {I, QT_TRANSLATE_NOOP("CommandTable", "&Help"), nullptr, QT_TRANSLATE_NOOP("CommandTable", "&About Velmara"), nullptr, H(About1Click), N},
    };
    return rows;
}

const QList<ToolButtonRow> &toolButtonRows()
{
    static const QList<ToolButtonRow> rows = {
        {"butNew", QT_TRANSLATE_NOOP("CommandTable", "New"), ButtonKind::Push, H(New1Click)},
        {"butOpen", QT_TRANSLATE_NOOP("CommandTable", "Open"), ButtonKind::PushWithMenu, H(Open1Click)},
        {"butSave", QT_TRANSLATE_NOOP("CommandTable", "Save"), ButtonKind::PushWithMenu, H(Save1Click)},
        {nullptr, nullptr, ButtonKind::Separator, NONE},
        {"butHistory", QT_TRANSLATE_NOOP("CommandTable", "History"), ButtonKind::MenuOnly, NONE},
        {nullptr, nullptr, ButtonKind::Separator, NONE},
        {"butUndo", QT_TRANSLATE_NOOP("CommandTable", "Undo"), ButtonKind::Push, H(Undo1Click)},
        {"butRedo", QT_TRANSLATE_NOOP("CommandTable", "Redo"), ButtonKind::Push, H(Redo1Click)},
        {nullptr, nullptr, ButtonKind::Separator, NONE},
        {"butNewSel", QT_TRANSLATE_NOOP("CommandTable", "New Selector"), ButtonKind::Push, H(NewSelector1Click)},
        {nullptr, nullptr, ButtonKind::Separator, NONE},
        {"butNewProp", QT_TRANSLATE_NOOP("CommandTable", "New Property"), ButtonKind::Push, H(NewProperty1Click)},
        {"butEditProp", QT_TRANSLATE_NOOP("CommandTable", "Edit Property Value"), ButtonKind::PushWithMenu, H(BoxDblClick)},
        {"butDelProp", QT_TRANSLATE_NOOP("CommandTable", "Delete Property"), ButtonKind::Push, H(DeleteProperty1Click)},
        {nullptr, nullptr, ButtonKind::Separator, NONE},
        {"butPreview", QT_TRANSLATE_NOOP("CommandTable", "Preview"), ButtonKind::Toggle, H(butPreviewClick)},
        {"butValidate", QT_TRANSLATE_NOOP("CommandTable", "Validate Style Sheet"), ButtonKind::Push, H(ValidateStyleSheet1Click)},
        {nullptr, nullptr, ButtonKind::Separator, NONE},
        {"butOffline", QT_TRANSLATE_NOOP("CommandTable", "Work Offline"), ButtonKind::Toggle, H(butOfflineClick)},
    };
    return rows;
}

const QList<PopupRow> &popupRows()
{
    static const QList<PopupRow> rows = {
        {"butOpen", QT_TRANSLATE_NOOP("CommandTable", "Open..."), H(Open1Click)},
        {"butOpen", QT_TRANSLATE_NOOP("CommandTable", "Open From Clipboard"), H(OpenFromClipboard1Click)},
        {"butSave", QT_TRANSLATE_NOOP("CommandTable", "Save"), H(Save1Click)},
        {"butSave", QT_TRANSLATE_NOOP("CommandTable", "Save As..."), H(SaveAs1Click)},
        {"butSave", QT_TRANSLATE_NOOP("CommandTable", "Copy HTML To Clipboard"), H(butCopyClick)},
        {"butHistory", QT_TRANSLATE_NOOP("CommandTable", "Clear History"), H(ClearHistory1Click)},
        {"butHistory", nullptr, NONE},
        {"butEditProp", QT_TRANSLATE_NOOP("CommandTable", "Edit Property..."), H(BoxDblClick)},
        {"butEditProp", QT_TRANSLATE_NOOP("CommandTable", "Edit Property Value Text..."), H(EditPropertyValue1Click)},
        {"LV1", QT_TRANSLATE_NOOP("CommandTable", "New Selector..."), H(NewSelector1Click)},
        {"LV1", QT_TRANSLATE_NOOP("CommandTable", "Rename Selector..."), H(RenameSelector1Click)},
        {"LV1", QT_TRANSLATE_NOOP("CommandTable", "Delete Selector"), H(DeleteSelector1Click)},
        {"Box", QT_TRANSLATE_NOOP("CommandTable", "New Property..."), H(NewProperty1Click)},
        {"Box", QT_TRANSLATE_NOOP("CommandTable", "Edit Property..."), H(BoxDblClick)},
        {"Box", QT_TRANSLATE_NOOP("CommandTable", "Edit Property Value Text..."), H(EditPropertyValue1Click)},
        {"Box", QT_TRANSLATE_NOOP("CommandTable", "Delete Property"), H(DeleteProperty1Click)},
        {"Box", nullptr, NONE},
        {"Box", QT_TRANSLATE_NOOP("CommandTable", "Mark Important"), H(MarkImportant1Click)},
    };
    return rows;
}

} // namespace CommandTable
