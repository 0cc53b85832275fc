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

    // The controls, named as the rest of the program refers to them.
    QTabWidget *PageControl1;
    QLabel *Label1;
    QLineEdit *Edit1;
    QPushButton *butPS;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;
    QLabel *Label6;
    QLineEdit *edNamespace;
    QLabel *Label5;
    QLineEdit *edTagname;
    QLabel *Label7;
    QPushButton *Button4;
    QPushButton *Button5;
    QPushButton *Button6;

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
