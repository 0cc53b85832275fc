#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The selector dialog of New and Rename Selector: a plain selector on one page, a
// namespaced custom tag on the other. Texts and enabling rules live in SelectorDialogText.
class TRuleDlg : public QDialog
{
    Q_OBJECT
public:
    enum class Page { CssSelector = 0, CustomTag = 1 };

    explicit TRuleDlg(QWidget *parent = nullptr);

    // Presets for New: the plain page, the namespace the sheet already uses.
    void presetForNew(const QString &sheetNamespace);
    // Presets for Rename: a custom tag selector opens on its page, anything else on the
    // plain page; caption and introduction change to those of renaming.
    void presetForRename(const QString &selector, const QString &sheetNamespace);

    void setActivePage(Page page);
    Page activePage() const;

    // 0 cancelled, 1 closed with OK on the plain page, 2 on the custom tag page.
    int RunSelectorDialog();
    // The selector for a result of RunSelectorDialog: the name as typed, or
    // namespace + "\:" + tag as typed; empty for 0.
    QString selectorText(int result) const;

    // Designer names and their roles:
    //   PageControl1  m_pages
    //   Label1        m_introLabel
    //   Edit1         m_selectorField
    //   Button1       m_selectorOk
    //   Button2       m_selectorCancel
    //   Button3       m_selectorHelp
    //   Label6        m_namespaceIntro
    //   Label5        m_namespaceExample
    //   Label7        m_usageExample
    //   Button4       m_customTagOk
    //   Button5       m_customTagCancel
    //   Button6       m_customTagHelp
    QTabWidget *m_pages;
    QLabel *m_introLabel;
    QLineEdit *m_selectorField;
    QPushButton *butPS;
    QPushButton *m_selectorOk;
    QPushButton *m_selectorCancel;
    QPushButton *m_selectorHelp;
    QLabel *m_namespaceIntro;
    QLineEdit *edNamespace;
    QLabel *m_namespaceExample;
    QLineEdit *edTagname;
    QLabel *m_usageExample;
    QPushButton *m_customTagOk;
    QPushButton *m_customTagCancel;
    QPushButton *m_customTagHelp;

signals:
    void helpRequested(const QString &topic);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void Edit1Change();
    void firstchild1Click();
    void edNamespaceChange();
    void edTagnameChange();
    void PageControl1Change(int index);
    void Button3Click();

private:
    void FormShow();
    QWidget *createSelectorPage();
    QWidget *createCustomTagPage();
    void updateDefaultButton();
};
