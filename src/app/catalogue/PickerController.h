#pragma once

#include "core/catalogue/PropertyPickers.h"

#include <QObject>

class QLabel;
class QListWidget;
class QWidget;
class StyleDocument;

// Drives the three catalogue pickers (category, property, value) and the description
// bar, and keeps them in step with the current rule's property lines.
class PickerController : public QObject
{
    Q_OBJECT
public:
    PickerController(StyleDocument &document, QListWidget *categories, QListWidget *properties,
                     QListWidget *values, QLabel *description, QObject *parent = nullptr);

    // The selected property name as listed, or empty.
    QString selectedProperty() const;
    // The selected value choice, or empty.
    QString selectedChoice() const;

public slots:
    void LB1Click();
    void LB2Click();
    void SelectCurrentProperty();
    void BoxClick();
    void ResetPickers();
    void Panel2Resize(int panelWidth);

signals:
    // A double click on a property name applies its first choice.
    void LB2DblClick();

private:
    void fillProperties(const QString &category);
    void showChoices(const PropertyPickers::PropertyChoices &found);
    void applySelection(const PropertyPickers::CurrentSelection &result);

    StyleDocument &m_document;
    // Designer names and their roles:
    //   LB1  m_categoryPicker
    //   LB2  m_propertyPicker
    //   LB3  m_valuePicker
    QListWidget *m_categoryPicker;
    QListWidget *m_propertyPicker;
    QListWidget *m_valuePicker;
    QLabel *m_label;
};
