#pragma once

#include <QObject>

#include <functional>

class PickerController;
class StyleDocument;
class QWidget;

// The commands on single property lines of the current rule: New Property, Edit
// Property Value Text, Delete Property and Mark Important.
class PropertyCommands : public QObject
{
    Q_OBJECT
public:
    PropertyCommands(QWidget *window, StyleDocument &document, PickerController &pickers,
                     std::function<void(const QString &)> showHelp);

public slots:
    void NewProperty1Click();
    void EditPropertyValue1Click();
    void DeleteProperty1Click();
    void MarkImportant1Click();

private:
    QWidget *m_window;
    StyleDocument &m_document;
    PickerController &m_pickers;
    std::function<void(const QString &)> m_showHelp;
};
