#pragma once

#include "core/validation/CSSValidate.h"

#include <QObject>
#include <QPointer>

#include <functional>

class StyleDocument;
class TCSSVal;
class QWidget;
struct ValidationBounds;

// Runs the validation for the main window and owns its report window, which exists
// only while it is shown.
class ValidationController : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        // After a finding was located in the document: bring the main window forward
        // and focus the property list (a line is selected) or the selector list.
        std::function<void(bool propertyLineSelected)> afterLocate;
        std::function<void()> help;
        std::function<int()> defaultTop;
        // The rules a run applies (the setting CSSOriginalRules), read at every run.
        std::function<ValidationRules()> rules;
    };

    ValidationController(QWidget *mainWindow, StyleDocument &document, ValidationBounds &bounds,
                         const Hooks &hooks);

    TCSSVal *report() const;

public slots:
    void ValidateStyleSheet1Click();
    void CloseValidationReport();

private:
    void locate(int selectorIndex, const QString &propertyName);

    QWidget *m_mainWindow;
    StyleDocument &m_document;
    ValidationBounds &m_bounds;
    Hooks m_hooks;
    QPointer<TCSSVal> m_report;
};
