#include "PickerController.h"

#include "catalogue/PropertyCatalogue.h"
#include "catalogue/PropertyPickers.h"
#include "sheet/StyleDocument.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QWidget>

PickerController::PickerController(StyleDocument &document, QListWidget *categories, QListWidget *properties,
                                   QListWidget *values, QLabel *description, QObject *parent)
    : QObject(parent), m_document(document), m_LB1(categories), m_LB2(properties), m_LB3(values),
      m_label(description)
{
    m_LB1->addItems(PropertyCatalogue::categoryNames());
    for (QListWidget *list : {m_LB1, m_LB2, m_LB3})
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_LB1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            LB1Click();
    });
    connect(m_LB2, &QListWidget::itemClicked, this, &PickerController::LB2Click);
    connect(m_LB2, &QListWidget::currentRowChanged, this, [this](int row) {
        // Keyboard moves select like a click; the programmatic refills block signals.
        if (row >= 0)
            LB2Click();
    });
    connect(m_LB2, &QListWidget::itemDoubleClicked, this, &PickerController::LB2DblClick);
}

QString PickerController::selectedProperty() const
{
    const QListWidgetItem *item = m_LB2->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

QString PickerController::selectedChoice() const
{
    const QListWidgetItem *item = m_LB3->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void PickerController::fillProperties(const QString &category)
{
    const QSignalBlocker block(m_LB2);
    m_LB2->clear();
    m_LB2->addItems(PropertyCatalogue::CategoryProperties(category));
}

void PickerController::LB1Click()
{
    const QListWidgetItem *category = m_LB1->currentItem();
    {
        const QSignalBlocker block(m_LB2);
        m_LB2->clear();
    }
    if (!category || PropertyCatalogue::CategoryHeaderIndex(category->text()) < 0)
        return;
    fillProperties(category->text());
    if (m_LB2->count() == 0)
        return;
    {
        const QSignalBlocker block(m_LB2);
        m_LB2->setCurrentRow(0);
    }
    LB2Click();
}

void PickerController::LB2Click()
{
    {
        const QSignalBlocker block(m_LB3);
        m_LB3->clear();
    }
    const QListWidgetItem *category = m_LB1->currentItem();
    const QString property = selectedProperty();
    if (!category || property.isEmpty())
        return;
    const PropertyPickers::PropertyChoices found = PropertyPickers::choicesFor(category->text(), property);
    showChoices(found);
    if (found.line >= 0)
        SelectCurrentProperty();
}

void PickerController::showChoices(const PropertyPickers::PropertyChoices &found)
{
    {
        const QSignalBlocker block(m_LB3);
        m_LB3->clear();
    }
    if (found.line < 0)
        return;
    m_LB3->addItems(found.choices);
    m_label->setText(found.descriptionText);
}

void PickerController::SelectCurrentProperty()
{
    QStringList choices;
    choices.reserve(m_LB3->count());
    for (int i = 0; i < m_LB3->count(); ++i)
        choices << m_LB3->item(i)->text();
    applySelection(PropertyPickers::SelectCurrentProperty(m_document.propertyLines(), choices, selectedProperty()));
}

void PickerController::applySelection(const PropertyPickers::CurrentSelection &result)
{
    using Action = PropertyPickers::CurrentSelection::LineAction;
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
        const QSignalBlocker block(m_LB3);
        m_LB3->setCurrentRow(result.choice);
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
        const QSignalBlocker block(m_LB1);
        m_LB1->setCurrentRow(state.categoryIndex);
    }
    fillProperties(m_LB1->currentItem()->text());
    {
        const QSignalBlocker block(m_LB2);
        m_LB2->setCurrentRow(state.propertyIndex);
    }
    showChoices(state.values);
    if (state.values.line >= 0)
        applySelection(state.selection);
}

void PickerController::ResetPickers()
{
    {
        const QSignalBlocker block(m_LB1);
        m_LB1->setCurrentRow(0);
    }
    LB1Click();
}

void PickerController::Panel2Resize(int panelWidth)
{
    // Placed by hand: a layout would keep the window from shrinking past fixed widths.
    const auto widths = PropertyPickers::Panel2Resize(panelWidth);
    const int height = m_LB1->parentWidget() ? m_LB1->parentWidget()->height() : m_LB1->height();
    m_LB1->setGeometry(0, 0, widths.categories, height);
    m_LB2->setGeometry(widths.categories, 0, widths.properties, height);
    m_LB3->setGeometry(widths.categories + widths.properties, 0, widths.values, height);
}
