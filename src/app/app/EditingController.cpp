/*
 * Connects the property list, the two lists LB2 and LB3 and the Edit menu to the code that edits
 * property values. The constructor fills an environment of callbacks through which the value
 * editors reach the options and the document, builds the dispatcher from it, and then builds
 * ValuePaths on the dispatcher. The event handlers are thin: they settle the selection or gather
 * menu actions and pass the work to ValuePaths, so it must exist before the signals are connected.
 */
#include "app/app/EditingController.h"

#include "app/app/PropertyController.h"
#include "app/app/PropertyListView.h"
#include "app/app/TCSSWin.h"
#include "app/catalogue/PickerController.h"
#include "app/catalogue/ValuePaths.h"
#include "app/editors/ColorChooser.h"
#include "app/editors/EditorHelp.h"
#include "app/editors/ValueEditorDispatcher.h"
#include "app/help/HelpWindow.h"
#include "app/options/OptionsController.h"
#include "core/editors/CurrentValue.h"
#include "core/palette/ResolvedValues.h"
#include "core/sheet/StyleDocument.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>

EditingController::EditingController(TCSSWin &window, StyleDocument &document, OptionsController &options,
                                     PropertyController &properties)
    : QObject(&window), m_window(window), m_document(document), m_colors(std::make_unique<ColorChooser>())
{
    EditorHelp::setHandler([](QWidget *, const QString &topic) { HelpWindow::showTopic(topic); });
    m_colors->setAdvancedSetting([&options] { return options.options().advancedColorDialog; });

    // The pickers and commands of the property controller are dereferenced below, so it must be
    // fully set up before this constructor runs.
    PickerController *pickers = properties.pickers();
    ValueEditorDispatcher::Environment environment;
    // The callbacks capture the options by reference and read them at each call, so changed
    // settings apply at once and the options must outlive the editors.
    environment.rgbColorNotation = [&options] { return options.settings().RgbColorNotation; };
    environment.keepColorNotation = [&options] { return options.settings().KeepColorNotation; };
    environment.baseFontSize = [&options] { return options.options().baseFontSize; };
    environment.keepBaseFontSize = [&options](int pixels) { options.settings().BaseFontSize = pixels; };
    environment.documentFileName = [this] { return m_document.documentFileName(); };
    // Lets the pickers make their selection first and then reads the line, whereas selectedLine
    // below reads the selection as it stands. Both return nullopt for a negative index, which must
    // not reach at().
    environment.selectCurrentProperty = [this, pickers]() -> std::optional<QString> {
        pickers->SelectCurrentProperty();
        const int line = m_document.selectedLine();
        if (line < 0)
            return std::nullopt;
        return m_document.propertyLines().at(line);
    };
    environment.selectedLine = [this]() -> std::optional<QString> {
        const int line = m_document.selectedLine();
        if (line < 0)
            return std::nullopt;
        return m_document.propertyLines().at(line);
    };
    environment.visualThemeActive = [] { return false; };
    environment.contrastAgainst = [this](const QString &name) {
        return contrastPartner(m_document.propertyLines(), name);
    };
    environment.resolveLine = [this](const QString &line) -> std::optional<QString> {
        if (!m_resolved)
            return std::nullopt;
        return m_resolved->resolveForEditing(line);
    };
    // The dispatcher gets a plain pointer to the color chooser, which stays owned by m_colors.
    m_dispatcher = std::make_unique<ValueEditorDispatcher>(&window, m_colors.get(), environment);
    m_paths = new ValuePaths(&window, m_document, *pickers, *properties.commands(), *m_dispatcher);

    connect(window.Box(), &QAbstractItemView::doubleClicked, this, &EditingController::BoxDblClick);
    connect(window.Box(), &QWidget::customContextMenuRequested, this, &EditingController::showPropertyPopup);
    connect(window.LB2(), &QListWidget::itemDoubleClicked, this, &EditingController::LB2DblClick);
    connect(window.LB3(), &QListWidget::itemDoubleClicked, this, &EditingController::LB3DblClick);
    connect(window.menu(QStringLiteral("&Edit")), &QMenu::aboutToShow, this, &EditingController::Edit1Click);
}

// Destroying the unique_ptr members needs their complete types, which this file includes.
EditingController::~EditingController() = default;

void EditingController::BoxDblClick()
{
    // Makes the focused line the selected one before ValuePaths acts.
    m_window.Box()->selectFocusedLine();
    m_paths->BoxDblClick();
}

void EditingController::LB2DblClick()
{
    // A double-click in LB2 stands for one on the first row of LB3, so with LB3 empty there is
    // nothing to do.
    if (m_window.LB3()->count() == 0)
        return;
    // LB3DblClick takes no item, so the row has to be made current before the call.
    m_window.LB3()->setCurrentRow(0);
    LB3DblClick();
}

void EditingController::LB3DblClick()
{
    m_paths->LB3DblClick();
}

void EditingController::Edit1Click()
{
    m_paths->Edit1Click(m_window.menuAction(QStringLiteral("MarkImportant1Click")));
}

void EditingController::showPropertyPopup(const QPoint &pos)
{
    QMenu *popup = m_window.propertyPopup();
    const QModelIndex index = m_window.Box()->indexAt(pos);
    ValuePaths::PopupItems items;
    items.menu = popup;
    // Actions are recognized by object name, which must equal the handler name; captions play no
    // part and can be translated freely.
    const QList<QAction *> actions = popup->actions();
    for (QAction *action : actions) {
        const QString handler = action->objectName();
        if (handler == QLatin1String("BoxDblClick"))
            items.editProperty = action;
        else if (handler == QLatin1String("EditPropertyValue1Click"))
            items.editValueText = action;
        else if (handler == QLatin1String("DeleteProperty1Click"))
            items.deleteProperty = action;
        else if (handler == QLatin1String("MarkImportant1Click"))
            items.markImportant = action;
    }
    // A click below the last line gives an invalid index, passed on as -1. If ValuePaths returns
    // false, no menu appears.
    if (!m_paths->BoxContextPopup(index.isValid() ? index.row() : -1, items))
        return;
    // An item view reports the position in viewport coordinates, so it is mapped from the viewport
    // and not from the list widget itself.
    popup->popup(m_window.Box()->viewport()->mapToGlobal(pos));
}
