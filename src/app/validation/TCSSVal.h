#pragma once

#include "core/validation/CSSValidate.h"
#include "core/validation/TError.h"

#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
struct ValidationBounds;

// The floating report of the last validation. Rows refer to findings by position;
// double-clicking one asks the main window to locate it.
class TCSSVal : public QWidget
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<void(const TError &finding)> locate;
        std::function<void()> recheck;
        std::function<void()> help;
        // Screen top for a window that was never placed.
        std::function<int()> defaultTop;
    };

    static QString caption();     // "CSS Validation"
    static QString explanation(); // the text above the list, as the original report says it

    TCSSVal(QWidget *mainWindow, ValidationBounds &bounds, const Hooks &hooks);

    // The caption, the text above the list and the order of the rows follow the rules the
    // findings were made with (ValidationReport.h).
    void FillReport(const ValidationFindings &findings, ValidationRules rules = ValidationRules::Today);
    // Blank description and list, as before the engine replaces the findings.
    void clearReport();
    bool isEmpty() const;

    int ColumnTwoX = 0;
    int ColumnThreeX = 0;
    // Designer names and their roles:
    //   Label2   m_explanationLabel
    //   TLB      m_findingList
    //   Label1   m_messageLabel
    //   Image1   m_kindIcon
    //   Button1  m_closeButton
    //   Button2  m_helpButton
    //   Button3  m_recheckButton
    QLabel *m_explanationLabel = nullptr; // the text above the list
    QListWidget *m_findingList = nullptr;
    QLabel *m_messageLabel = nullptr; // the selected finding's message
    QLabel *m_kindIcon = nullptr; // its kind's icon
    QPushButton *m_closeButton = nullptr;
    QPushButton *m_helpButton = nullptr;
    QPushButton *m_recheckButton = nullptr;

public slots:
    void TLBClick();
    void TLBDblClick();
    void Button3Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();

    QWidget *m_mainWindow;
    ValidationBounds &m_bounds;
    Hooks m_hooks;
    ValidationFindings m_findings;
};
