#pragma once

#include "core/import/ImportRules.h"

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

    // Designer names and their roles:
    //   Label1     m_selectorsLabel
    //   List1      m_selectorList
    //   Label2     m_propertiesLabel
    //   List2      m_propertyList
    //   GroupBox1  m_duplicatesGroup
    //   Label3     m_duplicatesNote
    //   Button1    m_importButton
    //   Button2    m_cancelButton
    //   Button3    m_helpButton
    QLabel *m_selectorsLabel;
    QTreeWidget *m_selectorList;
    QPushButton *butAll;
    QLabel *m_propertiesLabel;
    QListWidget *m_propertyList;
    QGroupBox *m_duplicatesGroup;
    QLabel *m_duplicatesNote;
    QRadioButton *rbKeep;
    QRadioButton *rbReplace;
    QPushButton *m_importButton;
    QPushButton *m_cancelButton;
    QPushButton *m_helpButton;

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
