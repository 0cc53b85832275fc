#include "CommandTable.h"

namespace CommandTable {

namespace {
constexpr RowKind I = RowKind::Item;
constexpr RowKind S = RowKind::Separator;
constexpr RowKind Sub = RowKind::Submenu;
constexpr Check N = Check::None;
constexpr Check C = Check::Checkable;
} // namespace

const QList<MenuRow> &menuRows()
{
    static const QList<MenuRow> rows = {
        {I, "&File", nullptr, "&New", "Ctrl+N", "New1Click", N},
        {I, "&File", nullptr, "&Open...", "Ctrl+O", "Open1Click", N},
        {I, "&File", nullptr, "&Save", "Ctrl+S", "Save1Click", N},
        {I, "&File", nullptr, "Save &As...", "F12", "SaveAs1Click", N},
        {S, "&File", nullptr, nullptr, nullptr, nullptr, N},
        {Sub, "&File", nullptr, "&History", nullptr, nullptr, N},
        {I, "&File", "&History", "Clear &History", nullptr, "ClearHistory1Click", N},
        {S, "&File", "&History", nullptr, nullptr, nullptr, N},
        {S, "&File", nullptr, nullptr, nullptr, nullptr, N},
        {I, "&File", nullptr, "&Print...", "Ctrl+P", "Print1Click", N},
        {S, "&File", nullptr, nullptr, nullptr, nullptr, N},
        {I, "&File", nullptr, "&Work Offline", nullptr, "WorkOffline1Click", C},
        {I, "&File", nullptr, "E&xit", "Ctrl+Q", "Exit1Click", N},

        {I, "&Edit", nullptr, "&Undo", "Ctrl+Z", "Undo1Click", N},
        {I, "&Edit", nullptr, "&Redo", "Ctrl+Shift+Z;Ctrl+Y", "Redo1Click", N},
        {S, "&Edit", nullptr, nullptr, nullptr, nullptr, N},
        {I, "&Edit", nullptr, "&New Selector...", nullptr, "NewSelector1Click", N},
        {I, "&Edit", nullptr, "&Rename Selector...", "F2", "RenameSelector1Click", N},
        {I, "&Edit", nullptr, "&Delete Selector", nullptr, "DeleteSelector1Click", N},
        {S, "&Edit", nullptr, nullptr, nullptr, nullptr, N},
        {I, "&Edit", nullptr, "New &Property...", nullptr, "NewProperty1Click", N},
        {I, "&Edit", nullptr, "&Edit Property...", "Ctrl+E", "BoxDblClick", N},
        {I, "&Edit", nullptr, "Edit Property &Value Text...", nullptr, "EditPropertyValue1Click", N},
        {I, "&Edit", nullptr, "Dele&te Property", nullptr, "DeleteProperty1Click", N},
        {I, "&Edit", nullptr, "&Mark Property Important", nullptr, "MarkImportant1Click", C},

        {I, "&Clipboard", nullptr, "&Open From Clipboard", "Ctrl+Shift+V", "OpenFromClipboard1Click", N},
        {I, "&Clipboard", nullptr, "&Copy HTML To Clipboard", "Ctrl+Shift+C", "butCopyClick", N},

        {I, "&View", nullptr, "Preview Pa&ne", nullptr, "PreviewPane1Click", C},
        {Sub, "&View", nullptr, "P&review Page", nullptr, nullptr, N},
        {I, "&View", "P&review Page", "&Style Preview", nullptr, "StylePreview1Click", N},
        {I, "&View", "P&review Page", "&Web Page Preview...", nullptr, "PagePreview1Click", N},
        {S, "&View", "P&review Page", nullptr, nullptr, nullptr, N},
        {I, "&View", nullptr, "&Undo History", nullptr, "UndoHistory1Click", N},
        {S, "&View", nullptr, nullptr, nullptr, nullptr, N},
        {I, "&View", nullptr, "&Options...", "Alt+Return;Alt+Enter", "Options1Click", N},

        {I, "&Tools", nullptr, "&Import Style Rules...", nullptr, "ImportStyleRules1Click", N},
        {S, "&Tools", nullptr, nullptr, nullptr, nullptr, N},
        {I, "&Tools", nullptr, "&Validate Style Sheet", nullptr, "ValidateStyleSheet1Click", N},

        {I, "&Help", nullptr, "&Help Topics", "F1", "HelpTopics1Click", N},
        {I, "&Help", nullptr, "&Quick Start", nullptr, "QuickStart1Click", N},
        {S, "&Help", nullptr, nullptr, nullptr, nullptr, N},
        {Sub, "&Help", nullptr, "Velmara on the &Web", nullptr, nullptr, N},
        {I, "&Help", "Velmara on the &Web", "Velmara &Home Page", nullptr, "HomePage1Click", N},
        {I, "&Help", "Velmara on the &Web", "&Support Page", nullptr, "SupportPage1Click", N},
        {I, "&Help", "Velmara on the &Web", "Send &E-mail", nullptr, "SendEmail1Click", N},
        {S, "&Help", nullptr, nullptr, nullptr, nullptr, N},
        {I, "&Help", nullptr, "&About Velmara", nullptr, "About1Click", N},
    };
    return rows;
}

const QList<ToolButtonRow> &toolButtonRows()
{
    static const QList<ToolButtonRow> rows = {
        {"butNew", "New", ButtonKind::Push, "New1Click"},
        {"butOpen", "Open", ButtonKind::PushWithMenu, "Open1Click"},
        {"butSave", "Save", ButtonKind::PushWithMenu, "Save1Click"},
        {nullptr, nullptr, ButtonKind::Separator, nullptr},
        {"butHistory", "History", ButtonKind::MenuOnly, nullptr},
        {nullptr, nullptr, ButtonKind::Separator, nullptr},
        {"butUndo", "Undo", ButtonKind::Push, "Undo1Click"},
        {"butRedo", "Redo", ButtonKind::Push, "Redo1Click"},
        {nullptr, nullptr, ButtonKind::Separator, nullptr},
        {"butNewSel", "New Selector", ButtonKind::Push, "NewSelector1Click"},
        {nullptr, nullptr, ButtonKind::Separator, nullptr},
        {"butNewProp", "New Property", ButtonKind::Push, "NewProperty1Click"},
        {"butEditProp", "Edit Property Value", ButtonKind::PushWithMenu, "BoxDblClick"},
        {"butDelProp", "Delete Property", ButtonKind::Push, "DeleteProperty1Click"},
        {nullptr, nullptr, ButtonKind::Separator, nullptr},
        {"butPreview", "Preview", ButtonKind::Toggle, "butPreviewClick"},
        {"butValidate", "Validate Style Sheet", ButtonKind::Push, "ValidateStyleSheet1Click"},
        {nullptr, nullptr, ButtonKind::Separator, nullptr},
        {"butOffline", "Work Offline", ButtonKind::Toggle, "butOfflineClick"},
    };
    return rows;
}

const QList<PopupRow> &popupRows()
{
    static const QList<PopupRow> rows = {
        {"butOpen", "Open...", "Open1Click"},
        {"butOpen", "Open From Clipboard", "OpenFromClipboard1Click"},
        {"butSave", "Save", "Save1Click"},
        {"butSave", "Save As...", "SaveAs1Click"},
        {"butSave", "Copy HTML To Clipboard", "butCopyClick"},
        {"butHistory", "Clear History", "ClearHistory1Click"},
        {"butHistory", nullptr, nullptr},
        {"butEditProp", "Edit Property...", "BoxDblClick"},
        {"butEditProp", "Edit Property Value Text...", "EditPropertyValue1Click"},
        {"LV1", "New Selector...", "NewSelector1Click"},
        {"LV1", "Rename Selector...", "RenameSelector1Click"},
        {"LV1", "Delete Selector", "DeleteSelector1Click"},
        {"Box", "New Property...", "NewProperty1Click"},
        {"Box", "Edit Property...", "BoxDblClick"},
        {"Box", "Edit Property Value Text...", "EditPropertyValue1Click"},
        {"Box", "Delete Property", "DeleteProperty1Click"},
        {"Box", nullptr, nullptr},
        {"Box", "Mark Important", "MarkImportant1Click"},
    };
    return rows;
}

} // namespace CommandTable
