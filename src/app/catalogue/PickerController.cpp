/*
 * Fills three lists in a cascade: a category fills the properties, a property fills the values and
 * the description, and the document's selected line is then matched to that property. BoxClick()
 * runs the opposite way, from the document's selected line to all three lists. Both ways refill
 * the lists under QSignalBlocker and call the next step themselves, so a refill does not set off
 * the handlers meant for the user's own moves.
 */
#include "app/catalogue/PickerController.h"

#include "core/catalogue/CatalogueTexts.h"
#include "core/catalogue/PropertyCatalogue.h"
#include "core/catalogue/PropertyPickers.h"
#include "core/sheet/StyleDocument.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QWidget>

namespace {

// Items show their text in the user's language and keep the catalogue's own as their key.
QString keyOf(const QListWidgetItem *item)
{
    return item ? item->data(Qt::UserRole).toString() : QString();
}

} // namespace

PickerController::PickerController(StyleDocument &document, QListWidget *categories, QListWidget *properties,
                                   QListWidget *values, QLabel *description, QObject *parent)
    : QObject(parent), m_document(document), m_categoryPicker(categories), m_propertyPicker(properties),
      m_valuePicker(values), m_label(description)
{
    // Filled before the signals are connected, so no handler runs yet. BoxClick() uses a category
    // index as a row, so the rows must keep this order.
    for (const QString &name : PropertyCatalogue::categoryNames())
        (new QListWidgetItem(catalogueText(name), m_categoryPicker))->setData(Qt::UserRole, name);
    for (QListWidget *list : {m_categoryPicker, m_propertyPicker, m_valuePicker})
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_categoryPicker, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            LB1Click();
    });
    // A click on the row that is already current changes no row, so itemClicked is needed to
    // refill the values; a click on another row runs LB2Click() for both signals.
    connect(m_propertyPicker, &QListWidget::itemClicked, this, &PickerController::LB2Click);
    connect(m_propertyPicker, &QListWidget::currentRowChanged, this, [this](int row) {
        // Keyboard moves select like a click; the programmatic refills block signals.
        if (row >= 0)
            LB2Click();
    });
    connect(m_propertyPicker, &QListWidget::itemDoubleClicked, this, &PickerController::LB2DblClick);
}

// An item can be current without being selected, so both are checked. Property names are listed
// untranslated, so the text itself serves as the key.
QString PickerController::selectedProperty() const
{
    const QListWidgetItem *item = m_propertyPicker->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

QString PickerController::selectedChoice() const
{
    const QListWidgetItem *item = m_valuePicker->currentItem();
    return item && item->isSelected() ? keyOf(item) : QString();
}

void PickerController::fillProperties(const QString &category)
{
    const QSignalBlocker block(m_propertyPicker);
    m_propertyPicker->clear();
    m_propertyPicker->addItems(PropertyCatalogue::CategoryProperties(category));
}

void PickerController::LB1Click()
{
    const QListWidgetItem *category = m_categoryPicker->currentItem();
    {
        const QSignalBlocker block(m_propertyPicker);
        m_propertyPicker->clear();
    }
    // A key with no header index leaves the property list empty.
    if (!category || PropertyCatalogue::CategoryHeaderIndex(keyOf(category)) < 0)
        return;
    fillProperties(keyOf(category));
    if (m_propertyPicker->count() == 0)
        return;
    {
        const QSignalBlocker block(m_propertyPicker);
        m_propertyPicker->setCurrentRow(0);
    }
    // The row was set with signals blocked, so the values are filled by this call.
    LB2Click();
}

void PickerController::LB2Click()
{
    {
        const QSignalBlocker block(m_valuePicker);
        m_valuePicker->clear();
    }
    const QListWidgetItem *category = m_categoryPicker->currentItem();
    const QString property = selectedProperty();
    if (!category || property.isEmpty())
        return;
    const PropertyPickers::PropertyChoices found = PropertyPickers::choicesFor(keyOf(category), property);
    showChoices(found);
    // With a negative line showChoices() has left the value list empty and the label unchanged, so
    // there is nothing to match against the document.
    if (found.line >= 0)
        SelectCurrentProperty();
}

void PickerController::showChoices(const PropertyPickers::PropertyChoices &found)
{
    {
        const QSignalBlocker block(m_valuePicker);
        m_valuePicker->clear();
    }
    if (found.line < 0)
        return;
    for (const QString &choice : found.choices) {
        auto *item = new QListWidgetItem(PropertyCatalogue::SpecialChoice(choice) ? catalogueText(choice) : choice,
                                         m_valuePicker);
        item->setData(Qt::UserRole, choice);
    }
    // The description comes after a space that sets it off from the label's edge.
    const QString description = found.descriptionText;
    // The lookup takes the text without its leading space, which is put back afterwards: " Some
    // text" is looked up as "Some text".
    m_label->setText(description.startsWith(QLatin1Char(' '))
                         ? QLatin1Char(' ') + catalogueText(description.mid(1))
                         : catalogueText(description));
}

void PickerController::SelectCurrentProperty()
{
    QStringList choices;
    choices.reserve(m_valuePicker->count());
    // The keys are passed, not the translated texts, and in row order, so the choice index that
    // comes back is also a row.
    for (int i = 0; i < m_valuePicker->count(); ++i)
        choices << keyOf(m_valuePicker->item(i));
    applySelection(PropertyPickers::SelectCurrentProperty(m_document.propertyLines(), choices, selectedProperty()));
}

void PickerController::applySelection(const PropertyPickers::CurrentSelection &result)
{
    using Action = PropertyPickers::CurrentSelection::LineAction;
    // Keep and Deselect return from inside the switch; Select goes on to mark the value, and a
    // negative choice marks none.
    switch (result.lineAction) {
    case Action::Keep:
        return;
    case Action::Deselect:
        m_document.setSelectedLine(-1);
        return;
    case Action::Select:
        m_document.setSelectedLine(result.propertyLine);
        break;
    }
    if (result.choice >= 0) {
        const QSignalBlocker block(m_valuePicker);
        m_valuePicker->setCurrentRow(result.choice);
    }
}

void PickerController::BoxClick()
{
    // The tested core function decides; the lists only show its answer.
    const PropertyPickers::PickerState state =
        PropertyPickers::pickersForLine(m_document.propertyLines(), m_document.selectedLine());
    if (!state.found)
        return;
    {
        const QSignalBlocker block(m_categoryPicker);
        m_categoryPicker->setCurrentRow(state.categoryIndex);
    }
    // The category row must be set first, since its key decides the properties, and the property
    // row can be set once they are listed. LB1Click() would not do here, as it jumps to the first
    // property.
    fillProperties(keyOf(m_categoryPicker->currentItem()));
    {
        const QSignalBlocker block(m_propertyPicker);
        m_propertyPicker->setCurrentRow(state.propertyIndex);
    }
    showChoices(state.values);
    if (state.values.line >= 0)
        applySelection(state.selection);
}

void PickerController::ResetPickers()
{
    {
        const QSignalBlocker block(m_categoryPicker);
        m_categoryPicker->setCurrentRow(0);
    }
    // Called directly, because the signal is blocked and would not come anyway if row 0 were
    // already current.
    LB1Click();
}

void PickerController::Panel2Resize(int panelWidth)
{
    // Placed by hand: a layout would keep the window from shrinking past fixed widths.
    const auto widths = PropertyPickers::Panel2Resize(panelWidth);
    const int height =
        m_categoryPicker->parentWidget() ? m_categoryPicker->parentWidget()->height() : m_categoryPicker->height();
    // Offsets add up from the left: widths of 100, 150 and 200 start at 0, 100 and 250.
    m_categoryPicker->setGeometry(0, 0, widths.categories, height);
    m_propertyPicker->setGeometry(widths.categories, 0, widths.properties, height);
    m_valuePicker->setGeometry(widths.categories + widths.properties, 0, widths.values, height);
}
