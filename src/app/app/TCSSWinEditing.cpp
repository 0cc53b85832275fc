// The editing features behind the window's slots: the catalogue pickers, the property
// commands, the two value editing paths, validation and the options dialog.
#include "app/app/TCSSWin.h"

#include "app/app/PropertyListView.h"
#include "app/app/SelectorListView.h"
#include "app/catalogue/PickerController.h"
#include "app/catalogue/ValuePaths.h"
#include "app/commands/PropertyCommands.h"
#include "app/editors/ColorChooser.h"
#include "core/editors/CurrentValue.h"
#include "app/editors/EditorHelp.h"
#include "app/editors/ValueEditorDispatcher.h"
#include "app/help/HelpWindow.h"
#include "core/palette/ResolvedValues.h"
#include "app/options/OptionsController.h"
#include "core/sheet/StyleDocument.h"
#include "app/validation/TCSSVal.h"
#include "app/validation/ValidationController.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>

namespace {

// Follows the picker panel's width: the lists take a third each, the value list the rest.
class PickerPanelWatcher : public QObject
{
public:
    // The panel becomes the parent, so Qt deletes the watcher together with the panel and no one
    // has to keep a pointer to it. The pickers are only borrowed.
    PickerPanelWatcher(QWidget *panel, PickerController *pickers) : QObject(panel), m_pickers(pickers)
    {
        panel->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter is installed on the panel alone, so the watched object is that widget and the
        // static cast holds. A resize event arrives once the new geometry is set, so width() is
        // already the new width. The event then goes on to the base class, which lets the panel
        // handle it too.
        if (event->type() == QEvent::Resize)
            m_pickers->Panel2Resize(static_cast<QWidget *>(watched)->width());
        return QObject::eventFilter(watched, event);
    }

private:
    PickerController *m_pickers;
};

} // namespace

// Builds the helpers that the slots below forward to without a null check, so it has to run before
// any of those slots can fire. The order inside matters: the property commands take the pickers by
// reference, and the value paths take the pickers, the commands and the dispatcher, so each is
// made before its user.
void TCSSWin::setUpEditing()
{
    const auto help = [](const QString &topic) { HelpWindow::showTopic(topic); };
    EditorHelp::setHandler([](QWidget *, const QString &topic) { HelpWindow::showTopic(topic); });

    for (QListWidget *list : {m_categoryPicker, m_propertyPicker, m_valuePicker}) {
        list->setUniformItemSizes(true);
        list->setFrameShadow(QFrame::Sunken);
    }
    m_pickers = new PickerController(*m_document, m_categoryPicker, m_propertyPicker, m_valuePicker,
                                     m_descriptionLabel, this);
    new PickerPanelWatcher(m_pickerPanel, m_pickers);
    m_propertyCommands = new PropertyCommands(this, *m_document, *m_pickers, help);

    m_colorChooser = std::make_unique<ColorChooser>();
    m_colorChooser->setAdvancedSetting([this] { return m_options->options().advancedColorDialog; });
    // The dispatcher gets functions instead of values. The options and the file name are read at
    // each call, so a setting changed later takes effect without rebuilding the dispatcher.
    ValueEditorDispatcher::Environment environment;
    environment.rgbColorNotation = [this] { return m_options->settings().RgbColorNotation; };
    environment.keepColorNotation = [this] { return m_options->settings().KeepColorNotation; };
    environment.baseFontSize = [this] { return m_options->options().baseFontSize; };
    environment.keepBaseFontSize = [this](int pixels) { m_options->settings().BaseFontSize = pixels; };
    environment.documentFileName = [this] { return m_document->documentFileName(); };
    // Unlike selectedLine below, this one first has the pickers select the current property and
    // only then asks for the line, so the index must not be read before that call. A negative
    // index means no line and gives nullopt.
    environment.selectCurrentProperty = [this]() -> std::optional<QString> {
        m_pickers->SelectCurrentProperty();
        const int line = m_document->selectedLine();
        if (line < 0)
            return std::nullopt;
        return m_document->propertyLines().at(line);
    };
    environment.selectedLine = [this]() -> std::optional<QString> {
        const int line = m_document->selectedLine();
        if (line < 0)
            return std::nullopt;
        return m_document->propertyLines().at(line);
    };
    environment.visualThemeActive = [] { return false; };
    environment.contrastAgainst = [this](const QString &name) {
        return contrastPartner(m_document->propertyLines(), name);
    };
    // The pointer is tested at each call, so the resolved values may be set after this setup.
    // Until then the answer is nullopt.
    environment.resolveLine = [this](const QString &line) -> std::optional<QString> {
        if (!m_resolvedValues)
            return std::nullopt;
        return m_resolvedValues->resolveForEditing(line);
    };
    m_dispatcher = std::make_unique<ValueEditorDispatcher>(this, m_colorChooser.get(), environment);
    m_valuePaths = new ValuePaths(this, *m_document, *m_pickers, *m_propertyCommands, *m_dispatcher);

    ValidationController::Hooks validationHooks;
    validationHooks.help = [] { HelpWindow::showTopic(QStringLiteral("ValidateDialog")); };
    // Worked out when asked, so it follows a moved window: with the window's client area at 100
    // and the description bar 60 below its top, the result is 100 + 60 + 42 = 202.
    validationHooks.defaultTop = [this] { return geometry().top() + m_descriptionBar->mapTo(this, QPoint()).y() + 42; };
    // Runs after the report has led to a place in the sheet. The main window comes to the front,
    // the pickers are matched to the selection, and focus goes to the list holding the found item:
    // the properties for a line, the selectors otherwise. The rule is scrolled into view in both
    // cases, unless none is current.
    validationHooks.afterLocate = [this](bool lineSelected) {
        activateWindow();
        raise();
        pickersFollowSelection();
        if (lineSelected) {
            m_propertyList->setFocus();
        } else {
            m_selectorList->setFocus();
        }
        const int current = m_document->currentRule();
        if (current >= 0)
            m_selectorList->scrollTo(m_selectorList->indexOfRule(current), QAbstractItemView::EnsureVisible);
    };
    validationHooks.rules = [this] { return m_options->options().validationRules; };
    m_validation = new ValidationController(this, *m_document, m_options->settings().ValidationWindowBounds,
                                            validationHooks);
}

void TCSSWin::NewProperty1Click()
{
    m_propertyCommands->NewProperty1Click();
}

void TCSSWin::EditPropertyValue1Click()
{
    m_propertyCommands->EditPropertyValue1Click();
}

void TCSSWin::DeleteProperty1Click()
{
    m_propertyCommands->DeleteProperty1Click();
}

void TCSSWin::MarkImportant1Click()
{
    m_propertyCommands->MarkImportant1Click();
}

// The focused line is made the selected one first, so that the value path starts with the
// selection on the line the user acted on.
void TCSSWin::BoxDblClick()
{
    m_propertyList->selectFocusedLine();
    m_valuePaths->BoxDblClick();
}

void TCSSWin::BoxClick()
{
    m_pickers->BoxClick();
}

// FormShow calls this when the window is first shown, so the pickers must have been made by then.
void TCSSWin::ResetPickers()
{
    m_pickers->ResetPickers();
}

void TCSSWin::BoxKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete)
        DeleteProperty1Click();
}

// A double click or Enter on a property name takes its first value: row 0 is made current and then
// handled as if it had been double-clicked itself. With an empty value list there is no row 0, so
// nothing happens.
void TCSSWin::LB2DblClick()
{
    if (m_valuePicker->count() == 0)
        return;
    m_valuePicker->setCurrentRow(0);
    LB3DblClick();
}

void TCSSWin::LB3DblClick()
{
    m_valuePaths->LB3DblClick();
}

void TCSSWin::Edit1Click()
{
    m_valuePaths->Edit1Click(menuAction(QStringLiteral("MarkImportant1Click")));
}

// The position is in the viewport's coordinates, as indexAt expects, and is mapped to the screen
// through the viewport too; mapping it through the list itself would shift the menu by the frame.
void TCSSWin::showPropertyPopup(const QPoint &pos)
{
    const QModelIndex index = m_propertyList->indexAt(pos);
    ValuePaths::PopupItems items;
    items.menu = m_propertyPopup;
    const QList<QAction *> actions = m_propertyPopup->actions();
    // The actions are recognised by object name, which is the name of the slot they run. Renaming
    // one in the menu without changing it here would leave its entry in the items unfilled.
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
    // A click below the last line has no valid index and is passed on as row -1. The value paths
    // decide whether a menu appears at all.
    if (!m_valuePaths->BoxContextPopup(index.isValid() ? index.row() : -1, items))
        return;
    m_propertyPopup->popup(m_propertyList->viewport()->mapToGlobal(pos));
}

void TCSSWin::ValidateStyleSheet1Click()
{
    m_validation->ValidateStyleSheet1Click();
}

// Save and Save As call this before anything else, so the report is closed even when the save
// dialog is then cancelled.
void TCSSWin::CloseValidationReport()
{
    m_validation->CloseValidationReport();
}

QWidget *TCSSWin::validationReport() const
{
    return m_validation->report();
}

void TCSSWin::Options1Click()
{
    m_options->Options1Click();
}
