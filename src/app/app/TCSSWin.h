#pragma once

#include <QMainWindow>

class CommandBars;
class DocumentController;
class DocumentSession;
class EditingController;
class HelpController;
class ImportController;
class OptionsController;
class PaletteController;
class PreviewController;
class PropertyController;
class PropertyListView;
class QAction;
class QKeyEvent;
class QLabel;
class QListWidget;
class QMenu;
class QSplitter;
class QTimer;
class QToolButton;
class SearchController;
class SelectorController;
class SelectorFilterBar;
class SelectorListView;
class StatusPanels;
class StyleDocument;
class UndoHistory;
class ValidationController;

// The editor's one window. It lays out the selector and property lists, the pickers, the
// preview pane, menus, tool strip and status bar, and hands each feature to its controller,
// which wires its widgets and follows the session's signals (app/<feature>/...Controller).
// The slots below keep the documented names of the window's commands; each forwards to
// the controller that owns it, as the command table's rows do.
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
    UndoHistory *undoHistory() const { return m_undoHistory; }

    // ---- the features
    OptionsController &options() const { return *m_options; }
    DocumentController &documents() const { return *m_documents; }
    SelectorController &selectors() const { return *m_selectors; }
    PropertyController &properties() const { return *m_properties; }
    EditingController &editing() const { return *m_editing; }
    SearchController &search() const { return *m_search; }
    PreviewController &preview() const { return *m_preview; }
    PaletteController &palette() const { return *m_palette; }
    ValidationController &validation() const { return *m_validation; }
    ImportController &imports() const { return *m_imports; }
    HelpController &help() const { return *m_help; }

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
    QMenu *PopPreHistory() const;
    SelectorFilterBar *filterBar() const { return m_filterBar; }
    // The widget shown in the preview pane; replaced by the preview's browser.
    QWidget *Web1() const { return m_previewWidget; }
    void setPreviewWidget(QWidget *widget);

    // ---- menus and tool strip (CommandBars)
    QToolButton *toolButton(const QString &name) const;
    // The menu bar action bound to a handler slot ("Save1Click" ...).
    QAction *menuAction(const QString &handler) const;
    QMenu *menu(const QString &title) const; // "&File" ...
    QMenu *historyMenu() const;
    QMenu *previewPageMenu() const;
    QMenu *selectorPopup() const;
    QMenu *propertyPopup() const;
    QAction *previewPaneAction() const;
    QAction *workOfflineAction() const;

    // The title task bars show (the window's icon text).
    QString taskBarTitle() const { return windowIconText(); }
    // Vertical offset of text in a property row, fixed at start (`PropertyTextOffset`).
    int propertyTextOffset() const { return m_propertyTextOffset; }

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

private:
    void buildLayout();
    void makeFeatures();
    // Names for assistive technology and keys for what the mouse does (TCSSWinKeyboard.cpp).
    void setUpKeyboard();
    void FormCreate();
    bool FormCloseQuery();
    void FormClose();
    // The styled or plain look of menus and tool strip (the setting XPSkin).
    void applySkin(bool on);

    StyleDocument *m_document;
    DocumentSession *m_session;
    QString m_commandLineFile;
    bool m_shownOnce = false;
    bool m_closing = false;
    int m_propertyTextOffset = 0;

    // Designer names and their roles:
    //   LV1  m_selectorList      Panel1  m_workArea        Splitter1  m_selectorSplitter
    //   Box  m_propertyList      Panel2  m_pickerPanel     Splitter2  m_previewSplitter
    //   LB1  m_categoryPicker    Panel3  m_descriptionBar  Web1       m_previewWidget
    //   LB2  m_propertyPicker    Panel4  m_propertyArea    Stat       m_statusPanels
    //   LB3  m_valuePicker       Panel5  m_toolStripPanel  Timer1     m_offlineTimer
    //   Label1 m_descriptionLabel Panel6 m_previewFrame
    SelectorListView *m_selectorList = nullptr;
    SelectorFilterBar *m_filterBar = nullptr;
    QWidget *m_selectorPane = nullptr;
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

    CommandBars *m_commands = nullptr;
    UndoHistory *m_undoHistory = nullptr;
    OptionsController *m_options = nullptr;
    DocumentController *m_documents = nullptr;
    SearchController *m_search = nullptr;
    SelectorController *m_selectors = nullptr;
    PropertyController *m_properties = nullptr;
    EditingController *m_editing = nullptr;
    PreviewController *m_preview = nullptr;
    PaletteController *m_palette = nullptr;
    ValidationController *m_validation = nullptr;
    ImportController *m_imports = nullptr;
    HelpController *m_help = nullptr;
};
