#pragma once

#include "core/sheet/DocumentReader.h"
#include "core/sheet/DocumentSave.h"
#include "core/settings/SettingsStore.h"
#include "app/app/CommandTable.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QVector>

class QAction;
#include <QKeyEvent>
class QLabel;
class QListWidget;
class QMenu;
class QSplitter;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;
class PropertyListView;
class SelectorListView;
class StatusPanels;
class StyleDocument;
class SelectorIconModel;
class SelectorActions;
class SelectorDragDrop;
class RecentFilesMenus;
class ImportStyleRulesAction;
class PickerController;
class PropertyCommands;
class ValuePaths;
class ColorChooser;
class ValueEditorDispatcher;
class ValidationController;
class UndoHistory;
class PreviewWorker;
struct PreviewBuild;
struct PreviewInput;
class DocumentSession;
class OptionsController;
struct RecoveredDocument;

#include <memory>
#include <optional>
class PreviewBrowser;
class PreviewHistoryMenus;
class RuleFilterModel;
class SelectorFilterBar;
class FindReplaceDialog;
class PalettePanel;
class ResolvedValues;

// The editor's one window: the selector and property lists over the document, the
// pickers, the preview pane, menus, tool strip and status bar. Every command is a
// slot named after its handler in the command table, so later features fill slots
// instead of rewiring. Split by concern: layout and command wiring (TCSSWin.cpp),
// document commands (TCSSWinDocument.cpp), the lists (TCSSWinLists.cpp), help and
// the remaining commands (TCSSWinCommands.cpp).
class TCSSWin : public QMainWindow
{
    Q_OBJECT
public:
    static const QString ProductName; // "Ostrand Velmara"

    // commandLineFile: the first command-line argument, or empty.
    explicit TCSSWin(const QString &commandLineFile = QString(), QWidget *parent = nullptr);
    ~TCSSWin() override;

    StyleDocument *document() const { return m_document; }
    DocumentSession *session() const { return m_session; }

    // ---- controls, by their designer names
    SelectorListView *LV1() const { return m_selectorList; }
    PropertyListView *Box() const { return m_propertyList; }
    QListWidget *LB1() const { return m_categoryPicker; }
    QListWidget *LB2() const { return m_propertyPicker; }
    QListWidget *LB3() const { return m_valuePicker; }
    QLabel *Label1() const { return m_descriptionLabel; }
    QWidget *Panel2() const { return m_pickerPanel; }
    QWidget *Panel3() const { return m_descriptionBar; }
    QWidget *Panel5() const { return m_toolStripPanel; }
    QWidget *Panel6() const { return m_previewFrame; }
    QSplitter *Splitter1() const { return m_selectorSplitter; }
    QSplitter *Splitter2() const { return m_previewSplitter; }
    StatusPanels *Stat() const { return m_statusPanels; }
    QTimer *Timer1() const { return m_offlineTimer; }
    // The widget shown in the preview pane; replaceable by the preview feature.
    QWidget *Web1() const { return m_previewWidget; }
    void setPreviewWidget(QWidget *widget);
    // Makes the browser and puts it in the preview pane (once).
    void attachPreviewBrowser();

    QToolButton *toolButton(const QString &name) const;
    // The menu bar action bound to a handler slot ("Save1Click" ...).
    QAction *menuAction(const QString &handler) const;
    QMenu *menu(const QString &title) const; // "&File" ...
    QMenu *historyMenu() const { return m_historyMenu; }
    QMenu *previewPageMenu() const { return m_previewPageMenu; }
    QMenu *selectorPopup() const { return m_selectorPopup; }
    QMenu *propertyPopup() const { return m_propertyPopup; }
    QAction *previewPaneAction() const { return m_previewPaneAction; }
    QAction *workOfflineAction() const { return m_workOfflineAction; }
    RecentFilesMenus *recentFiles() const { return m_recentFiles; }
    SelectorDragDrop *selectorDragDrop() const { return m_selectorDragDrop; }

    // ---- document state shown by the window
    QString taskBarTitle() const { return m_taskBarTitle; }
    // The open and save dialogs' folder (the setting DialogPath).
    QString openDialogFolder() const;
    void setOpenDialogFolder(const QString &folder);
    QString previewTempFileName() const { return m_previewTempFileName; }
    // Vertical offset of text in a property row, fixed at start (`PropertyTextOffset`).
    int propertyTextOffset() const { return m_propertyTextOffset; }
    // The owner of the settings, which hands each feature the options it needs.
    OptionsController &options() const { return *m_options; }

    enum class Confirm { Proceed, Cancel };
    // Asks to save a modified document before it is replaced.
    Confirm ConfirmSaveChanges();

    // Reads a file into the sheet and brings the window in step; false when nothing
    // was opened (the open document is then left as it was).
    bool OpenDocument(const QString &fileName, OpenAs as = OpenAs::Document);
    bool OpenWebPage(const QString &fileName);
    void LoadSheetFromLines(const QStringList &lines);
    // Puts a recovered document in place of the open one, modified, with a fresh history.
    void OpenRecovered(const RecoveredDocument &recovered);

    // Moves the document's clean state (StyleDocument::SetModified).
    void SetModified(bool modified);

    // Shows the first category of the catalogue; the catalogue feature fills it.
    void ResetPickers();
    // Rebuilds the preview; the preview feature fills it.
    // Asks for a new page; it is built off the event loop and shown when ready.
    void RefreshPreview();
    // True while a requested page is not yet written and shown.
    bool previewBusy() const;
    // Closes the validation report; the validation feature fills it.
    void CloseValidationReport();
    // Enters a file in the recent-files history; the history feature fills it.
    void AddToRecentFiles(const QString &fileName);
    bool IsWorkingOffline() const;
    // The import after its file was chosen: offers the file's rules and merges the checked
    // ones; false when the file could not be read, offered nothing or was not imported.
    bool ImportStyleRulesFrom(const QString &fileName);
    // The open validation report window, or none.
    QWidget *validationReport() const;
    PickerController *pickers() const { return m_pickers; }
    UndoHistory *undoHistory() const { return m_undoHistory; }
    // The colours and custom properties of the sheet (TCSSWinPalette.cpp).
    PalettePanel *palettePanel() const { return m_palettePanel; }
    ResolvedValues *resolvedValues() const { return m_resolvedValues; }

    // ---- filter and find (TCSSWinSearch.cpp)
    // Narrows the selector list to the given rules (indexes into the sheet), naming the set
    // with label in the filter box; Esc shows all rules again.
    void filterToRules(const QVector<int> &ruleIndexes, const QString &label);
    // Shows every rule again; the current rule stays current.
    void clearSelectorFilter();
    RuleFilterModel *ruleFilter() const { return m_ruleFilter; }
    SelectorFilterBar *filterBar() const { return m_filterBar; }
    // The Find and Replace dialog, once it has been opened.
    FindReplaceDialog *findDialog() const;

    // ---- preview (TCSSWinPreview.cpp)
    // The preview's browser: null until it is made (see loadPreviewOnceShown), or when it
    // could not be loaded.
    PreviewBrowser *previewPane() const { return m_previewPane; }
    // Windows made after this load the browser once they have been painted, not while
    // they are made: the window shows sooner.
    static void loadPreviewOnceShown(bool later = true);
    QMenu *PopPreHistory() const { return m_previewPopup; }
    QStringList previewHistoryCaptions() const;
    void AddPreviewHistory(const QString &path);
    void OpenPreviewHistoryEntry(const QString &caption);
    void LoadPreviewHistory();
    // Has the preview history stored a moment later.
    void SavePreviewHistory();
    void ClearPreviewHistory();

public slots:
    // File
    void New1Click();
    void Open1Click();
    bool Save1Click();
    bool SaveAs1Click();
    void ClearHistory1Click();
    void Print1Click();
    void WorkOffline1Click();
    void Exit1Click();
    // Edit
    void Undo1Click();
    void Redo1Click();
    void Edit1Click();
    void NewSelector1Click();
    void RenameSelector1Click();
    void DeleteSelector1Click();
    void NewProperty1Click();
    void BoxDblClick();
    void EditPropertyValue1Click();
    void DeleteProperty1Click();
    void MarkImportant1Click();
    void Find1Click();
    void Replace1Click();
    void FilterSelectors1Click();
    // Clipboard
    void OpenFromClipboard1Click();
    void butCopyClick();
    // View
    void PreviewPane1Click();
    void butPreviewClick();
    void StylePreview1Click();
    void PagePreview1Click();
    void Options1Click();
    void UndoHistory1Click();
    void ColorPalette1Click();
    // Tools
    void ImportStyleRules1Click();
    void ValidateStyleSheet1Click();
    // Help
    void HelpTopics1Click();
    void QuickStart1Click();
    void HomePage1Click();
    void SupportPage1Click();
    void SendEmail1Click();
    void About1Click();
    // Tool strip
    void butOfflineClick();

    // Lists and pickers
    void LV1Change();
    void LV1SelectItem(int row, bool selected);
    void LV1DblClick();
    void BoxClick();
    void BoxKeyDown(QKeyEvent *event);
    void LB2DblClick();
    void LB3DblClick();
    // Edits the text of an item kept whole (at-rule block or statement).
    void EditVerbatimItem(int row);

    // Window events
    void FormShow();
    void Timer1Timer();
    void CheckFileChangedOnActivate();
    void DFTDrop(const QStringList &files);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private slots:
    // The palette panel asks for the items that use a colour or a custom property.
    void showRequestedRules(const QVector<int> &ruleIndexes, const QString &label);

private:
    void showPreviewBuild(const PreviewBuild &build, const QString &fileName, bool written);
    std::optional<PreviewInput> previewInputNow();
    friend class TestMainWindow;

    void FormCreate();
    bool FormCloseQuery();
    void FormClose();
    void buildLayout();
    void buildMenus();
    void buildToolStrip();
    void buildPopups();
    void setUpEditing();
    void connectDocument();
    void syncSelectorSelection();
    void syncPropertySelection();
    void showPropertyPopup(const QPoint &pos);
    void showSelectorPopup(const QPoint &pos);
    QAction *makeHandlerAction(const QString &caption, const char *handler, CommandTable::Handler run,
                               QObject *parent);
    bool writeDocument(const QString &fileName, SaveKind kind);
    bool afterRead(const ReadOutcome &outcome);
    // Reads the settings and keeps the store in step with them from then on.
    void readSettings();
    // The styled or plain look of menus and tool strip.
    void applySkin(bool on);
    void setupPreview();
    void showFileError(const QString &message);
    // Selector commands, drag and drop, recent files and import (TCSSWinSelectors.cpp).
    void setUpSelectorCommands();
    // Undo and redo (TCSSWinUndo.cpp).
    void setUpUndo();
    // The selector filter and Find and Replace (TCSSWinSearch.cpp).
    void setUpSearch();
    void applySelectorFilter();
    void filterStateChanged();
    void showFindDialog(bool replacing);
    // The palette panel and resolved var() in the property list (TCSSWinPalette.cpp).
    void setUpPalette();
    // Names for assistive technology and keys for what the mouse does (TCSSWinKeyboard.cpp).
    void setUpKeyboard();
    void OpenRecentFile(const QString &path);
    // Enters the document's file, or the web page it came from, in the recent files.
    void enterDocumentInRecentFiles();
    // Brings report and preview in step with a replaced sheet.
    void afterSheetReplaced();
    // Shown state derived from the document, each in one place.
    void updateCaption();
    void showRuleStatus();
    // The pickers follow the selection a command moved (undo, find, validation, a
    // replaced sheet, New Property): the selected line's property, or the first category.
    void pickersFollowSelection();

    StyleDocument *m_document;
    DocumentSession *m_session;
    QString m_commandLineFile;
    bool m_shownOnce = false;
    bool m_previewStarted = false;
    bool m_previewUnavailable = false;
    bool m_closing = false;
    bool m_syncingSelection = false;

    // Designer names and their roles:
    //   LV1            m_selectorList
    //   Box            m_propertyList
    //   LB1            m_categoryPicker
    //   LB2            m_propertyPicker
    //   LB3            m_valuePicker
    //   Label1         m_descriptionLabel
    //   Panel1         m_workArea
    //   Panel2         m_pickerPanel
    //   Panel3         m_descriptionBar
    //   Panel4         m_propertyArea
    //   Panel5         m_toolStripPanel
    //   Panel6         m_previewFrame
    //   Splitter1      m_selectorSplitter
    //   Splitter2      m_previewSplitter
    //   Web1           m_previewWidget
    //   Stat           m_statusPanels
    //   Timer1         m_offlineTimer
    //   PopPreHistory  m_previewPopup
    SelectorListView *m_selectorList = nullptr;
    SelectorIconModel *m_selectorModel = nullptr;
    RuleFilterModel *m_ruleFilter = nullptr;
    SelectorFilterBar *m_filterBar = nullptr;
    QWidget *m_selectorPane = nullptr;
    QPointer<FindReplaceDialog> m_findDialog;
    PropertyListView *m_propertyList = nullptr;
    QListWidget *m_categoryPicker = nullptr;
    QListWidget *m_propertyPicker = nullptr;
    QListWidget *m_valuePicker = nullptr;
    QLabel *m_descriptionLabel = nullptr;
    QWidget *m_workArea = nullptr;
    QWidget *m_pickerPanel = nullptr;
    QWidget *m_descriptionBar = nullptr;
    QWidget *m_propertyArea = nullptr;
    QWidget *m_toolStripPanel = nullptr;
    QWidget *m_previewFrame = nullptr;
    QSplitter *m_selectorSplitter = nullptr;
    QSplitter *m_previewSplitter = nullptr;
    QWidget *m_previewWidget = nullptr;
    StatusPanels *m_statusPanels = nullptr;
    QTimer *m_offlineTimer = nullptr;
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

    QString m_taskBarTitle;
    QString m_previewTempFileName;
    PreviewWorker *m_previewWorker = nullptr;
    int m_propertyTextOffset = 0;
    bool m_checkingFileChange = false;

    SelectorActions *m_selectorActions = nullptr;
    SelectorDragDrop *m_selectorDragDrop = nullptr;
    RecentFilesMenus *m_recentFiles = nullptr;
    OptionsController *m_options = nullptr;
    ImportStyleRulesAction *m_importAction = nullptr;
    PickerController *m_pickers = nullptr;
    PropertyCommands *m_propertyCommands = nullptr;
    ValuePaths *m_valuePaths = nullptr;
    std::unique_ptr<ColorChooser> m_colorChooser;
    std::unique_ptr<ValueEditorDispatcher> m_dispatcher;
    ValidationController *m_validation = nullptr;
    UndoHistory *m_undoHistory = nullptr;
    PreviewBrowser *m_previewPane = nullptr;
    PreviewHistoryMenus *m_previewHistory = nullptr;
    PalettePanel *m_palettePanel = nullptr;
    ResolvedValues *m_resolvedValues = nullptr;
    QMenu *m_previewPopup = nullptr;
};
