/*
 * Builds the main window in stages and carries it from construction to exit. Each stage leaves
 * pointers the next one needs: options, then the widgets, the command bars over them, and the
 * controllers that look up their actions and buttons. The first show resets the pickers, starts
 * the offline timer and starts the document controller; a close asks about unsaved changes before
 * it shuts anything down. Controllers are joined in makeFeatures by constructor arguments, signals
 * and hooks, and the hooks read the window's members when they run, not when they are set.
 */
#include "app/app/TCSSWin.h"

#include "app/app/AppIcons.h"
#include "app/app/CommandBars.h"
#include "app/app/DocumentController.h"
#include "app/app/EditingController.h"
#include "app/app/MainWindowSize.h"
#include "app/app/PropertyController.h"
#include "app/app/PropertyListView.h"
#include "app/app/SelectorController.h"
#include "app/app/SelectorListView.h"
#include "app/app/StatusPanels.h"
#include "app/app/UndoHistory.h"
#include "app/commands/RecentFilesMenus.h"
#include "app/controls/GradientPanel.h"
#include "app/controls/GradientSplitter.h"
#include "app/controls/PropertyLineDelegate.h"
#include "app/help/HelpController.h"
#include "app/help/HelpWindow.h"
#include "app/import/ImportController.h"
#include "app/options/OptionsController.h"
#include "app/palette/PaletteController.h"
#include "app/preview/PreviewController.h"
#include "app/search/SearchController.h"
#include "app/search/SelectorFilterBar.h"
#include "app/validation/ValidationController.h"
#include "core/session/DocumentSession.h"
#include "core/settings/SettingsKeeper.h"
#include "core/sheet/StyleDocument.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

const QString TCSSWin::ProductName = QStringLiteral("Ostrand Velmara");

namespace {
constexpr int DesignClientWidth = 580;
constexpr int DesignClientHeight = 477;
constexpr int SelectorListWidth = 201;
constexpr int SplitterSideMinimum = 166;
constexpr int PreviewPaneMinimum = 50;
constexpr int OfflineTimerInterval = 3000;
} // namespace

// Members are initialised in the order they are declared, so m_document exists before the session
// takes a reference to it. The order in the body matters too: buildLayout leaves the panel and
// lists that CommandBars takes, makeFeatures asks CommandBars for actions and buttons, and
// FormCreate uses the preview controller made in makeFeatures.
TCSSWin::TCSSWin(const QString &commandLineFile, QWidget *parent)
    : QMainWindow(parent),
      m_document(new StyleDocument(this)),
      m_session(new DocumentSession(*m_document, this)),
      m_commandLineFile(commandLineFile)
{
    setObjectName(QStringLiteral("CSSWin"));
    setWindowTitle(ProductName);
    setWindowIconText(ProductName);
    setWindowIcon(AppIcons::application());
    // The hooks capture only the window, so they can be handed over while m_validation and the
    // gradient panels are still null. A hook must not run before the stage that sets what it uses.
    OptionsController::Hooks optionHooks;
    optionHooks.applySkin = [this](bool on) { applySkin(on); };
    optionHooks.clearHistories = [this] { ClearHistory1Click(); };
    optionHooks.beforeDialog = [this] { m_validation->CloseValidationReport(); };
    m_options = new OptionsController(this, optionHooks);
    buildLayout();
    m_commands = new CommandBars(*this, m_toolStripPanel, m_selectorList, m_propertyList);
    makeFeatures();
    setUpKeyboard();
    FormCreate();
}

TCSSWin::~TCSSWin() = default;

void TCSSWin::buildLayout()
{
    auto *central = new QWidget(this);
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);

    m_previewSplitter = new GradientSplitter(Qt::Vertical, central);
    m_previewSplitter->setObjectName(QStringLiteral("Splitter2"));
    centralLayout->addWidget(m_previewSplitter);

    auto *upper = new QWidget(m_previewSplitter);
    auto *upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->setSpacing(0);

    // Work area: selectors | tool strip over properties.
    m_workArea = new QWidget(upper);
    m_workArea->setObjectName(QStringLiteral("Panel1"));
    auto *workAreaLayout = new QHBoxLayout(m_workArea);
    workAreaLayout->setContentsMargins(0, 0, 0, 0);
    m_selectorSplitter = new GradientSplitter(Qt::Horizontal, m_workArea);
    m_selectorSplitter->setObjectName(QStringLiteral("Splitter1"));
    workAreaLayout->addWidget(m_selectorSplitter);

    // The filter box sits above the list, hidden until asked for.
    m_selectorPane = new QWidget(m_selectorSplitter);
    auto *selectorPaneLayout = new QVBoxLayout(m_selectorPane);
    selectorPaneLayout->setContentsMargins(0, 0, 0, 0);
    selectorPaneLayout->setSpacing(0);
    m_filterBar = new SelectorFilterBar(m_selectorPane);
    m_filterBar->hide();
    selectorPaneLayout->addWidget(m_filterBar);
    m_selectorList = new SelectorListView(m_selectorPane);
    m_selectorList->setMinimumWidth(SplitterSideMinimum);
    selectorPaneLayout->addWidget(m_selectorList, 1);

    m_propertyArea = new QWidget(m_selectorSplitter);
    m_propertyArea->setObjectName(QStringLiteral("Panel4"));
    m_propertyArea->setMinimumWidth(SplitterSideMinimum);
    auto *propertyAreaLayout = new QVBoxLayout(m_propertyArea);
    propertyAreaLayout->setContentsMargins(0, 0, 0, 0);
    propertyAreaLayout->setSpacing(0);
    auto *toolPanel = new GradientPanel(m_propertyArea);
    m_toolStripPanel = toolPanel;
    m_toolStripPanel->setObjectName(QStringLiteral("Panel5"));
    m_toolStripPanel->setFixedHeight(22 + 2);
    propertyAreaLayout->addWidget(m_toolStripPanel);
    m_propertyList = new PropertyListView(m_propertyArea);
    propertyAreaLayout->addWidget(m_propertyList, 1);

    m_selectorSplitter->addWidget(m_selectorPane);
    m_selectorSplitter->addWidget(m_propertyArea);
    // Extra width goes to the properties while the selector pane keeps its own. The starting
    // widths are 201 and 580 - 201 - 4 = 375, which leaves 4 of the design width's 580 pixels
    // between them.
    m_selectorSplitter->setStretchFactor(0, 0);
    m_selectorSplitter->setStretchFactor(1, 1);
    m_selectorSplitter->setSizes({SelectorListWidth, DesignClientWidth - SelectorListWidth - 4});
    upperLayout->addWidget(m_workArea, 1);

    // Description bar.
    auto *descriptionPanel = new GradientPanel(upper);
    m_descriptionBar = descriptionPanel;
    m_descriptionBar->setObjectName(QStringLiteral("Panel3"));
    m_descriptionBar->setFixedHeight(21);
    descriptionPanel->setHorizontalColors(QColor(), QColor(249, 248, 242));
    auto *descriptionBarLayout = new QHBoxLayout(m_descriptionBar);
    descriptionBarLayout->setContentsMargins(4, 0, 4, 0);
    m_descriptionLabel = new QLabel(m_descriptionBar);
    m_descriptionLabel->setObjectName(QStringLiteral("Label1"));
    m_descriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_descriptionLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    descriptionBarLayout->addWidget(m_descriptionLabel);
    upperLayout->addWidget(m_descriptionBar);

    // Pickers: category, property name, value.
    m_pickerPanel = new QWidget(upper);
    m_pickerPanel->setObjectName(QStringLiteral("Panel2"));
    m_pickerPanel->setFixedHeight(175);
    // The three lists share the panel's width by thirds (Panel2Resize), not by a layout.
    m_categoryPicker = new QListWidget(m_pickerPanel);
    m_categoryPicker->setObjectName(QStringLiteral("LB1"));
    m_propertyPicker = new QListWidget(m_pickerPanel);
    m_propertyPicker->setObjectName(QStringLiteral("LB2"));
    m_valuePicker = new QListWidget(m_pickerPanel);
    m_valuePicker->setObjectName(QStringLiteral("LB3"));
    // The starting places fill the design width side by side, 185 + 185 + 210 = 580, and match the
    // panel's fixed height of 175.
    m_categoryPicker->setGeometry(0, 0, 185, 175);
    m_propertyPicker->setGeometry(185, 0, 185, 175);
    m_valuePicker->setGeometry(370, 0, 210, 175);
    upperLayout->addWidget(m_pickerPanel);

    // Preview pane.
    m_previewFrame = new QFrame(m_previewSplitter);
    m_previewFrame->setObjectName(QStringLiteral("Panel6"));
    static_cast<QFrame *>(m_previewFrame)->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_previewFrame->setMinimumHeight(PreviewPaneMinimum);
    auto *previewFrameLayout = new QVBoxLayout(m_previewFrame);
    previewFrameLayout->setContentsMargins(1, 1, 1, 1);
    // Stands in for the browser until it is loaded.
    auto *web = new QWidget(m_previewFrame);
    web->setObjectName(QStringLiteral("Web1"));
    web->setAcceptDrops(false);
    web->hide(); // until the window has been painted once
    // Where the browser draws through OpenGL, a window that gains it is made anew by the
    // window system (a flicker, and a new window). This stand-in, never shown, has the
    // window drawn that way from the start.
    if (const QOpenGLContext *shared = QOpenGLContext::globalShareContext(); shared && shared->isValid())
        (new QOpenGLWidget(web))->hide();

    m_previewWidget = web;
    previewFrameLayout->addWidget(m_previewWidget);

    m_previewSplitter->addWidget(upper);
    m_previewSplitter->addWidget(m_previewFrame);
    // Extra height goes to the upper part, so enlarging the window leaves the preview pane's
    // height alone.
    m_previewSplitter->setStretchFactor(0, 1);
    m_previewSplitter->setStretchFactor(1, 0);

    setCentralWidget(central);

    m_statusPanels = new StatusPanels(this);
    setStatusBar(m_statusPanels);

    m_offlineTimer = new QTimer(this);
    m_offlineTimer->setObjectName(QStringLiteral("Timer1"));
    m_offlineTimer->setInterval(OfflineTimerInterval);
    connect(m_offlineTimer, &QTimer::timeout, this, &TCSSWin::Timer1Timer);
}

// Each feature wires its own widgets and follows the session; the window only passes on
// what one feature tells another.
void TCSSWin::makeFeatures()
{
    // Each constructor takes what was made before it: the selectors and the palette need the
    // search, editing needs the properties, and the palette needs editing's colour chooser. Moving
    // a line above one it depends on would dereference a pointer that is still null.
    m_undoHistory = new UndoHistory(*m_document, this);
    m_undoHistory->followIn(menuAction(QStringLiteral("Undo1Click")), menuAction(QStringLiteral("Redo1Click")),
                            toolButton(QStringLiteral("butUndo")), toolButton(QStringLiteral("butRedo")));
    m_search = new SearchController(*this, *m_document);
    m_selectors = new SelectorController(*this, *m_session, *m_search);
    m_properties = new PropertyController(*this, *m_session);
    m_editing = new EditingController(*this, *m_document, *m_options, *m_properties);
    m_preview = new PreviewController(*this, *m_session, *m_options);
    m_documents = new DocumentController(*this, *m_session, *m_options);
    m_imports = new ImportController(*this, *m_document, *m_options);
    m_palette = new PaletteController(*this, *m_session, *m_options, *m_search, m_editing->colorChooser());
    // Editing and the palette each need something from the other, so this half of the link is set
    // once both exist.
    m_editing->setResolvedValues(m_palette->resolvedValues());
    m_help = new HelpController(this);

    ValidationController::Hooks hooks;
    hooks.help = [] { HelpWindow::showTopic(QStringLiteral("ValidateDialog")); };
    // Adds the window's top, the description bar's y within the window, and 42: with the window at
    // 100 and the bar at 250 the result is 392.
    hooks.defaultTop = [this] { return geometry().top() + m_descriptionBar->mapTo(this, QPoint()).y() + 42; };
    hooks.rules = [this] { return m_options->options().validationRules; };
    hooks.afterLocate = [this](bool lineSelected) {
        activateWindow();
        raise();
        m_properties->pickersFollowSelection();
        if (lineSelected)
            m_propertyList->setFocus();
        else
            m_selectorList->setFocus();
        // A negative index means there is no current rule and nothing to scroll to. A rule hidden
        // by the filter gives an invalid index, which scrollTo ignores.
        const int current = m_document->currentRule();
        if (current >= 0)
            m_selectorList->scrollTo(m_selectorList->indexOfRule(current), QAbstractItemView::EnsureVisible);
    };
    m_validation = new ValidationController(this, *m_document, m_options->settings().ValidationWindowBounds, hooks);

    connect(m_preview, &PreviewController::openSheetRequested, m_documents, &DocumentController::openSheetFromPreview);
    connect(m_documents->recentFiles(), &RecentFilesMenus::historyCleared, m_preview,
            &PreviewController::ClearPreviewHistory);
    // The pickers follow a place a command moved the selection to.
    connect(m_search, &SearchController::placeShown, m_properties, &PropertyController::pickersFollowSelection);
    connect(m_undoHistory, &UndoHistory::stepped, m_properties, &PropertyController::pickersFollowSelection);
    // The report's findings point at rules by place, which a step, another sheet or an
    // import may move; it closes before the sheet is written too.
    const auto closeReport = [this] { m_validation->CloseValidationReport(); };
    // With m_validation as the context object, these connections end with the controller, so the
    // lambda isn't called through them on one already deleted.
    connect(m_session, &DocumentSession::sheetReplaced, m_validation, closeReport);
    connect(m_undoHistory, &UndoHistory::stepped, m_validation, closeReport);
    connect(m_documents, &DocumentController::aboutToSave, m_validation, closeReport);
    connect(m_imports, &ImportController::aboutToImport, m_validation, closeReport);
}

// Takes ownership of the new widget, which becomes a child of the frame, and deletes the old one,
// so a pointer kept from Web1() is stale afterwards. Null changes nothing, nor does the widget
// already in place, which would otherwise be deleted and then shown.
void TCSSWin::setPreviewWidget(QWidget *widget)
{
    if (!widget || widget == m_previewWidget)
        return;
    auto *layout = m_previewFrame->layout();
    // The layout slot is handed over before the delete: deleting first would take the old widget
    // out of the layout and leave nothing to replace.
    layout->replaceWidget(m_previewWidget, widget);
    widget->setParent(m_previewFrame);
    delete m_previewWidget;
    m_previewWidget = widget;
    m_previewWidget->show();
}

// This one works once makeFeatures has set m_preview. The forwarders below work as soon as
// m_commands is set, which is why makeFeatures itself can already call menuAction and toolButton.
QMenu *TCSSWin::PopPreHistory() const { return m_preview->PopPreHistory(); }
QToolButton *TCSSWin::toolButton(const QString &name) const { return m_commands->toolButton(name); }
QAction *TCSSWin::menuAction(const QString &handler) const { return m_commands->menuAction(handler); }
QMenu *TCSSWin::menu(const QString &title) const { return m_commands->menu(title); }
QMenu *TCSSWin::historyMenu() const { return m_commands->historyMenu(); }
QMenu *TCSSWin::previewPageMenu() const { return m_commands->previewPageMenu(); }
QMenu *TCSSWin::selectorPopup() const { return m_commands->selectorPopup(); }
QMenu *TCSSWin::propertyPopup() const { return m_commands->propertyPopup(); }
QAction *TCSSWin::previewPaneAction() const { return m_commands->previewPaneAction(); }
QAction *TCSSWin::workOfflineAction() const { return m_commands->workOfflineAction(); }

// Both casts rely on buildLayout making these panels as GradientPanel; changing either type there
// would break this without a compile error. When the skin is off, the empty style sheet gives the
// menu bar back its ordinary look.
void TCSSWin::applySkin(bool on)
{
    static_cast<GradientPanel *>(m_toolStripPanel)->setGradient(on);
    static_cast<GradientPanel *>(m_descriptionBar)->setGradient(on);
    menuBar()->setStyleSheet(on ? QStringLiteral(
                                 "QMenuBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                 " stop:0 palette(light), stop:1 palette(window)); }")
                                : QString());
}

// ---- the window's life

void TCSSWin::FormCreate()
{
    // Centred at a size its parts fit in, until the stored placement says otherwise.
    const QRect place = firstMainWindowPlace(*this, {DesignClientWidth, DesignClientHeight});
    resize(place.size());
    move(place.topLeft());
    // Measured once, from the list's font as it stands before the stored options are loaded.
    m_propertyTextOffset = PropertyLineDelegate::PropertyTextOffset(m_propertyList->font());
    m_document->setDocumentFileTime(QDateTime());
    setAcceptDrops(true);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            CheckFileChangedOnActivate();
    });
    // This follows the layout and the placement above because it is given the window, splitter,
    // list, preview frame and menu action to work on. It precedes the skin call below, which reads
    // the loaded settings.
    const QString error = m_options->load({this, m_selectorSplitter, m_selectorList, m_previewFrame,
                                           previewPaneAction()});
    // An empty string means there is nothing to report. The message box is left to the event loop,
    // since a modal dialog at this point would hold up the constructor.
    if (!error.isEmpty()) {
        // Nothing is stored then, so the damaged values are not made permanent.
        QTimer::singleShot(0, this, [this, error] { QMessageBox::critical(this, ProductName, error); });
    }
    m_preview->applySettings();
    m_options->setXPSkin(m_options->settings().XPSkin);
}

// Show events come again whenever the window is hidden and shown, so the flag limits the start-up
// work to the first. It is set before FormShow is called, so that another show event arriving
// during that call can't start the work twice.
void TCSSWin::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        // Maximised once mapped: a window manager may map a window at its stored size
        // although the state was asked for before showing (openbox does).
        if (m_options->settings().Max)
            QTimer::singleShot(0, this, [this] { setWindowState(windowState() | Qt::WindowMaximized); });
        FormShow();
    }
}

bool TCSSWin::event(QEvent *event)
{
    // The preview is told of each repaint, not just the first, so windowPainted must cope with
    // repeated calls.
    if (event->type() == QEvent::Paint)
        m_preview->windowPainted();
    return QMainWindow::event(event);
}

// The direct call to Timer1Timer does the first round at once; the timer alone would wait 3000 ms.
// The document controller starts last, with the pickers reset and the timer running.
void TCSSWin::FormShow()
{
    m_properties->ResetPickers();
    Timer1Timer();
    m_offlineTimer->start();
    m_documents->start(m_commandLineFile);
}

// Ignoring the event keeps the window open. The query comes first because FormClose stops timers
// and shuts features down, and nothing here starts them again.
void TCSSWin::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TCSSWin::FormCloseQuery()
{
    return m_documents->ConfirmSaveChanges() == DocumentController::Confirm::Proceed;
}

// The steps run once: m_closing is set before the first of them, so a second close accepted during
// or after them returns at once. The settings are stored last, so a change the earlier steps make
// to them isn't lost.
void TCSSWin::FormClose()
{
    if (m_closing)
        return;
    m_closing = true;
    m_documents->close();
    m_preview->shutDown();
    setAcceptDrops(false);
    m_offlineTimer->stop();
    m_options->keeper().storeAtExit();
}

// Any URL is enough to be accepted here; dropEvent sorts out the local files. A dragged web link
// therefore gets this far but opens nothing.
void TCSSWin::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

// Keeps the local files in the order they were dropped: from two files and a web link, DFTDrop
// gets the two files. The list is captured by value because the event and its data are gone when
// the timer runs.
void TCSSWin::dropEvent(QDropEvent *event)
{
    QStringList files;
    const QList<QUrl> urls = event->mimeData()->urls();
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    if (files.isEmpty())
        return;
    // Forces a copy even if the source proposed a move, since a source told of a move may remove
    // its own file.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The drop's source waits until the drop returns; the document opens after it.
    QTimer::singleShot(0, this, [this, files] { DFTDrop(files); });
}
