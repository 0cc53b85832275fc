#include "app/app/TCSSWin.h"

#include "app/app/AppIcons.h"
#include "app/app/CommandTable.h"
#include "app/app/MainWindowSize.h"
#include "app/controls/PropertyLineDelegate.h"
#include "app/app/PropertyListView.h"
#include "app/app/SelectorIconModel.h"
#include "app/app/SelectorListView.h"
#include "app/app/StatusPanels.h"
#include "app/controls/GradientPanel.h"
#include "core/search/RuleFilterModel.h"
#include "app/search/SelectorFilterBar.h"
#include "app/editors/ColorChooser.h"
#include "app/editors/ValueEditorDispatcher.h"
#include "app/preview/PreviewBrowser.h"
#include "app/controls/GradientSplitter.h"
#include "core/sheet/PropertyLineModel.h"
#include "core/sheet/RuleListModel.h"
#include "app/options/OptionsController.h"
#include "core/session/DocumentSession.h"
#include "core/sheet/StyleDocument.h"
#include "core/util/TextHelpers.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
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

TCSSWin::TCSSWin(const QString &commandLineFile, QWidget *parent)
    : QMainWindow(parent),
      m_document(new StyleDocument(this)),
      m_session(new DocumentSession(*m_document, this)),
      m_commandLineFile(commandLineFile)
{
    setObjectName(QStringLiteral("CSSWin"));
    setWindowTitle(ProductName);
    m_taskBarTitle = ProductName;
    setWindowIconText(m_taskBarTitle);
    setWindowIcon(AppIcons::application());
    OptionsController::Hooks optionHooks;
    optionHooks.applySkin = [this](bool on) { applySkin(on); };
    optionHooks.clearHistories = [this] { ClearHistory1Click(); };
    optionHooks.beforeDialog = [this] { CloseValidationReport(); };
    m_options = new OptionsController(this, optionHooks);
    buildLayout();
    buildMenus();
    buildToolStrip();
    buildPopups();
    setUpEditing();
    setupPreview();
    connectDocument();
    setUpSelectorCommands();
    setUpUndo();
    setUpSearch();
    setUpPalette();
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
    m_ruleFilter = new RuleFilterModel(m_document, this);
    m_selectorModel = new SelectorIconModel(this);
    m_selectorModel->setSourceModel(m_ruleFilter);
    m_selectorList->setModel(m_selectorModel);
    m_selectorList->setRuleFilter(m_ruleFilter);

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
    m_propertyList->setModel(m_document->propertyModel());
    propertyAreaLayout->addWidget(m_propertyList, 1);

    m_selectorSplitter->addWidget(m_selectorPane);
    m_selectorSplitter->addWidget(m_propertyArea);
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

void TCSSWin::setPreviewWidget(QWidget *widget)
{
    if (!widget || widget == m_previewWidget)
        return;
    auto *layout = m_previewFrame->layout();
    layout->replaceWidget(m_previewWidget, widget);
    widget->setParent(m_previewFrame);
    delete m_previewWidget;
    m_previewWidget = widget;
    m_previewWidget->show();
}

QAction *TCSSWin::makeHandlerAction(const QString &caption, const char *handler, CommandTable::Handler run,
                                    QObject *parent)
{
    auto *action = new QAction(caption, parent);
    if (handler && run) {
        action->setObjectName(QString::fromLatin1(handler));
        connect(action, &QAction::triggered, this, [this, run] { run(*this); });
    }
    return action;
}

void TCSSWin::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("TBToolbar1"));
    QHash<QString, QMenu *> submenus;
    for (const CommandTable::MenuRow &row : CommandTable::menuRows()) {
        const QString title = latin(row.menu);
        QMenu *top = m_menus.value(title);
        if (!top) {
            top = bar->addMenu(caption(row.menu));
            m_menus.insert(title, top);
        }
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
                connect(action, &QAction::triggered, this, [this, run](bool) { run(*this); });
                (handler == "PreviewPane1Click" ? m_previewPaneAction : m_workOfflineAction) = action;
            } else {
                action = makeHandlerAction(caption(row.caption), row.handler, row.run, this);
                action->setCheckable(row.check == CommandTable::Check::Checkable);
                // A check box shows in the icon's place, so only plain commands get one.
                if (!action->isCheckable())
                    action->setIcon(AppIcons::forCommand(handler));
            }
            if (row.shortcut) {
                QList<QKeySequence> keys;
                for (const QString &key : latin(row.shortcut).split(QLatin1Char(';')))
                    keys << QKeySequence(key);
                action->setShortcuts(keys);
                action->setShortcutContext(Qt::WindowShortcut);
            }
            target->addAction(action);
            m_menuActions.insert(latin(row.handler), action);
            break;
        }
        }
    }
    m_historyMenu = submenus.value(QStringLiteral("&File/&History"));
    m_previewPageMenu = submenus.value(QStringLiteral("&View/P&review Page"));
    connect(m_menus.value(QStringLiteral("&Edit")), &QMenu::aboutToShow, this, &TCSSWin::Edit1Click);
}

void TCSSWin::buildToolStrip()
{
    auto *layout = new QHBoxLayout(m_toolStripPanel);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    m_toolStrip = new QToolBar(m_toolStripPanel);
    m_toolStrip->setObjectName(QStringLiteral("ToolStrip"));
    m_toolStrip->setIconSize(QSize(16, 16));
    m_toolStrip->setMovable(false);
    m_toolStrip->setFloatable(false);
    m_toolStrip->setStyleSheet(QStringLiteral("QToolBar { background: transparent; border: none; spacing: 1px; }"));
    layout->addWidget(m_toolStrip);
    layout->addStretch(1);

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
            action = name == QLatin1String("butPreview") ? m_previewPaneAction : m_workOfflineAction;
            // The shared action runs the menu's handler; a click on the button has its own.
            button->setCheckable(true);
            connect(action, &QAction::toggled, button, &QToolButton::setChecked);
            connect(button, &QToolButton::clicked, this, [this, button, action, run = row.run] {
                action->setChecked(button->isChecked());
                run(*this);
            });
            button->setIcon(icons.value(name));
            // Not shown beside the icon, but the name assistive technology reads.
            button->setText(caption(row.hint));
        } else {
            action = makeHandlerAction(caption(row.hint), row.handler, row.run, button);
            action->setIcon(icons.value(name));
            button->setDefaultAction(action);
        }
        button->setToolTip(caption(row.hint));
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
    for (const char *name : {"butNewProp", "butEditProp", "butDelProp"})
        m_toolButtons.value(latin(name))->setEnabled(false);
}

void TCSSWin::buildPopups()
{
    m_selectorPopup = new QMenu(m_selectorList);
    m_selectorPopup->setObjectName(QStringLiteral("PopSelector"));
    m_propertyPopup = new QMenu(m_propertyList);
    m_propertyPopup->setObjectName(QStringLiteral("PopProperty"));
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
        if (qstrcmp(item.handler, "BoxDblClick") == 0 && popup == m_propertyPopup)
            popup->setDefaultAction(action);
        if (qstrcmp(item.handler, "MarkImportant1Click") == 0)
            action->setCheckable(true);
    }
    connect(m_selectorList, &QWidget::customContextMenuRequested, this, &TCSSWin::showSelectorPopup);
    connect(m_propertyList, &QWidget::customContextMenuRequested, this, &TCSSWin::showPropertyPopup);
}

QToolButton *TCSSWin::toolButton(const QString &name) const
{
    return m_toolButtons.value(name);
}

QAction *TCSSWin::menuAction(const QString &handler) const
{
    return m_menuActions.value(handler);
}

QMenu *TCSSWin::menu(const QString &title) const
{
    return m_menus.value(title);
}

void TCSSWin::applySkin(bool on)
{
    static_cast<GradientPanel *>(m_toolStripPanel)->setGradient(on);
    static_cast<GradientPanel *>(m_descriptionBar)->setGradient(on);
    menuBar()->setStyleSheet(on ? QStringLiteral(
                                 "QMenuBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                 " stop:0 palette(light), stop:1 palette(window)); }")
                                : QString());
}

void TCSSWin::FormCreate()
{
    // Centred at a size its parts fit in, until the stored placement says otherwise.
    const QRect place = firstMainWindowPlace(*this, {DesignClientWidth, DesignClientHeight});
    resize(place.size());
    move(place.topLeft());
    m_propertyTextOffset = PropertyLineDelegate::PropertyTextOffset(m_propertyList->font());
    m_document->setDocumentFileTime(QDateTime());
    // The preview may have chosen (and created) its page file already.
    if (m_previewTempFileName.isEmpty())
        m_previewTempFileName = MakePreviewTempFileName();
    setAcceptDrops(true);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            CheckFileChangedOnActivate();
    });
    readSettings();

    Settings &settings = m_options->settings();
    m_previewPaneAction->setChecked(settings.ShowPreviewPane);
    if (settings.ShowPreviewPane) {
        m_previewSplitter->setSizes({qMax(0, height() - settings.PreviewPaneHeight), settings.PreviewPaneHeight});
    } else {
        const int keep = settings.PreviewPaneHeight;
        butPreviewClick();
        settings.PreviewPaneHeight = keep;
    }
    m_options->setXPSkin(settings.XPSkin);
}
