// The window's documented command names, each handed to the feature that owns it.
#include "app/app/TCSSWin.h"

#include "app/app/DocumentController.h"
#include "app/app/EditingController.h"
#include "app/app/PropertyController.h"
#include "app/app/SelectorController.h"
#include "app/app/UndoHistory.h"
#include "app/help/HelpController.h"
#include "app/import/ImportController.h"
#include "app/options/OptionsController.h"
#include "app/palette/PaletteController.h"
#include "app/preview/PreviewController.h"
#include "app/search/SearchController.h"
#include "app/validation/ValidationController.h"

// File
void TCSSWin::New1Click() { m_documents->New1Click(); }
// The forwarders use their controller without testing for null, so every controller must exist
// before a menu, key or timer can reach these methods.
void TCSSWin::Open1Click() { m_documents->Open1Click(); }
// The controller's result is passed back unchanged for callers that need to know the outcome. The
// preview pane's shortcut handler calls this too and ignores it.
bool TCSSWin::Save1Click() { return m_documents->Save1Click(); }
bool TCSSWin::SaveAs1Click() { return m_documents->SaveAs1Click(); }
void TCSSWin::ClearHistory1Click() { m_documents->ClearHistory1Click(); }
void TCSSWin::Print1Click() { m_preview->Print1Click(); }
void TCSSWin::WorkOffline1Click() { m_preview->WorkOffline1Click(); }
// Goes through QWidget::close, which sends a close event the window can refuse, instead of ending
// the application directly.
void TCSSWin::Exit1Click() { close(); }
// Edit
void TCSSWin::Undo1Click() { m_undoHistory->undo(); }
// Undo, redo and the history window all use the one m_undoHistory object, so they work on the same
// list of steps.
void TCSSWin::Redo1Click() { m_undoHistory->redo(); }
void TCSSWin::Edit1Click() { m_editing->Edit1Click(); }
void TCSSWin::NewSelector1Click() { m_selectors->NewSelector1Click(); }
// Also run by the preview pane's rename shortcut, so it cannot assume that the selector list has
// the focus.
void TCSSWin::RenameSelector1Click() { m_selectors->RenameSelector1Click(); }
void TCSSWin::DeleteSelector1Click() { m_selectors->DeleteSelector1Click(); }
void TCSSWin::NewProperty1Click() { m_properties->NewProperty1Click(); }
// Double clicks in the box go to m_editing, while its clicks and keys go to m_properties. A change
// to how the box behaves may need both.
void TCSSWin::BoxDblClick() { m_editing->BoxDblClick(); }
void TCSSWin::EditPropertyValue1Click() { m_properties->EditPropertyValue1Click(); }
void TCSSWin::DeleteProperty1Click() { m_properties->DeleteProperty1Click(); }
void TCSSWin::MarkImportant1Click() { m_properties->MarkImportant1Click(); }
void TCSSWin::Find1Click() { m_search->Find1Click(); }
void TCSSWin::Replace1Click() { m_search->Replace1Click(); }
void TCSSWin::FilterSelectors1Click() { m_search->FilterSelectors1Click(); }
// Clipboard
void TCSSWin::OpenFromClipboard1Click() { m_documents->OpenFromClipboard1Click(); }
void TCSSWin::butCopyClick() { m_documents->butCopyClick(); }
// View
void TCSSWin::PreviewPane1Click() { m_preview->PreviewPane1Click(); }
void TCSSWin::butPreviewClick() { m_preview->butPreviewClick(); }
// Also connected directly to the preview's popup menu, so changes here affect that menu as well.
void TCSSWin::StylePreview1Click() { m_preview->StylePreview1Click(); }
void TCSSWin::PagePreview1Click() { m_preview->PagePreview1Click(); }
void TCSSWin::Options1Click() { m_options->Options1Click(); }
// The window passes itself along, which the undo history has no other way to learn from this call.
void TCSSWin::UndoHistory1Click() { m_undoHistory->showWindow(this); }
void TCSSWin::ColorPalette1Click() { m_palette->ColorPalette1Click(); }
// Tools
void TCSSWin::ImportStyleRules1Click() { m_imports->ImportStyleRules1Click(); }
void TCSSWin::ValidateStyleSheet1Click() { m_validation->ValidateStyleSheet1Click(); }
// Help
void TCSSWin::HelpTopics1Click() { m_help->HelpTopics1Click(); }
void TCSSWin::QuickStart1Click() { m_help->QuickStart1Click(); }
void TCSSWin::HomePage1Click() { m_help->HomePage1Click(); }
void TCSSWin::SupportPage1Click() { m_help->SupportPage1Click(); }
void TCSSWin::SendEmail1Click() { m_help->SendEmail1Click(); }
void TCSSWin::About1Click() { m_help->About1Click(); }
// Tool strip
void TCSSWin::butOfflineClick() { m_preview->butOfflineClick(); }
// Lists and pickers
void TCSSWin::LV1Change() { m_selectors->LV1Change(); }
// Row and state are handed on unchecked, so any range test belongs to the controller.
void TCSSWin::LV1SelectItem(int row, bool selected) { m_selectors->LV1SelectItem(row, selected); }
void TCSSWin::LV1DblClick() { m_selectors->LV1DblClick(); }
void TCSSWin::BoxClick() { m_properties->BoxClick(); }
// The event itself is handed on, not a copy, so accepting or ignoring it in the controller decides
// what Qt does with the key next. It belongs to the caller and must not be kept after the call.
void TCSSWin::BoxKeyDown(QKeyEvent *event) { m_properties->BoxKeyDown(event); }
void TCSSWin::LB2DblClick() { m_editing->LB2DblClick(); }
void TCSSWin::LB3DblClick() { m_editing->LB3DblClick(); }
// Takes a row of the document, not of the filtered list: RenameSelector1Click passes currentRule()
// after checking that it is not negative.
void TCSSWin::EditVerbatimItem(int row) { m_selectors->EditVerbatimItem(row); }
// Window events
void TCSSWin::Timer1Timer() { m_preview->Timer1Timer(); }
void TCSSWin::CheckFileChangedOnActivate() { m_documents->CheckFileChangedOnActivate(); }
// The whole list is passed on, so what happens with several files, or none, is decided in the
// controller.
void TCSSWin::DFTDrop(const QStringList &files) { m_documents->DFTDrop(files); }
