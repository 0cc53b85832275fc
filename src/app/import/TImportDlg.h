#pragma once

#include "import/ImportRules.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// Lists the rules of another sheet with check boxes and the properties of the selected
// one; the caller merges the checked rules once the dialog closes with Import.
class TImportDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TImportDlg(QWidget *parent = nullptr);

    // Lists the given rules; true when there is at least one.
    bool setImportRules(const QList<SelectorRule> &rules);

    // The checked rules, in list order.
    QList<SelectorRule> checkedRules() const;
    DuplicateProperties duplicates() const;

    QLabel *Label1;
    QTreeWidget *List1;
    QPushButton *butAll;
    QLabel *Label2;
    QListWidget *List2;
    QGroupBox *GroupBox1;
    QLabel *Label3;
    QRadioButton *rbKeep;
    QRadioButton *rbReplace;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;

signals:
    void helpRequested(const QString &topic);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void List1Change();
    void List1MouseUp();
    void butAllClick();
    void Button3Click();

private:
    QList<SelectorRule> m_rules;
};
