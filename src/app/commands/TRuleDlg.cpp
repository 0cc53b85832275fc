#include "TRuleDlg.h"

#include "VisualTheme.h"
#include "commands/SelectorDialogText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace SelectorDialogText;

namespace {

const QString HelpTopic = QStringLiteral("NewSelectorDialog");

QString displayText(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QLabel *boldCapableLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

QHBoxLayout *buttonRow(QPushButton *ok, QPushButton *cancel, QPushButton *help)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    row->addWidget(help);
    return row;
}

} // namespace

TRuleDlg::TRuleDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TRuleDlg"));
    setWindowTitle(newCaption());
    resize(380, 327);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(createSelectorPage(), QStringLiteral("CSS Selector"));
    PageControl1->addTab(createCustomTagPage(), QStringLiteral("XHTML Custom Tag"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(PageControl1);

    for (QPushButton *ok : {Button1, Button4})
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    for (QPushButton *cancel : {Button2, Button5})
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton *help : {Button3, Button6})
        connect(help, &QPushButton::clicked, this, &TRuleDlg::Button3Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TRuleDlg::Edit1Change);
    connect(edNamespace, &QLineEdit::textChanged, this, &TRuleDlg::edNamespaceChange);
    connect(edTagname, &QLineEdit::textChanged, this, &TRuleDlg::edTagnameChange);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TRuleDlg::PageControl1Change);
    // A shortcut sees F1 before whichever control has the focus.
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &TRuleDlg::Button3Click);

    updateDefaultButton();
}

QWidget *TRuleDlg::createSelectorPage()
{
    auto *page = new QWidget;
    Label1 = new QLabel(displayText(newIntroText()), page);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setTextFormat(Qt::PlainText);

    Edit1 = new QLineEdit(page);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    auto *nameLabel = new QLabel(QStringLiteral("Cl&ass name:"), page);
    nameLabel->setBuddy(Edit1);

    butPS = new QPushButton(QStringLiteral("Pseudo &Element"), page);
    butPS->setObjectName(QStringLiteral("butPS"));
    auto *pseudoMenu = new QMenu(butPS);
    for (const QString &item : pseudoElements()) {
        QAction *action = pseudoMenu->addAction(item);
        connect(action, &QAction::triggered, this, &TRuleDlg::firstchild1Click);
    }
    butPS->setMenu(pseudoMenu);

    Button1 = new QPushButton(QStringLiteral("OK"), page);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setEnabled(false);
    Button2 = new QPushButton(QStringLiteral("Cancel"), page);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("Help"), page);
    Button3->setObjectName(QStringLiteral("Button3"));

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(Edit1, 1);
    nameRow->addWidget(butPS);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Label1);
    layout->addSpacing(8);
    layout->addWidget(nameLabel);
    layout->addLayout(nameRow);
    layout->addStretch();
    layout->addLayout(buttonRow(Button1, Button2, Button3));
    return page;
}

QWidget *TRuleDlg::createCustomTagPage()
{
    auto *page = new QWidget;
    Label6 = new QLabel(QStringLiteral("Choose a short XML namespace name for the HTML document that will use "
                                       "this stylesheet, and a name for the style class. You will have to edit "
                                       "the document's <html> tag as shown below."),
                        page);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setWordWrap(true);
    Label6->setTextFormat(Qt::PlainText);

    edNamespace = new QLineEdit(page);
    edNamespace->setObjectName(QStringLiteral("edNamespace"));
    auto *namespaceLabel = new QLabel(QStringLiteral("&XML namespace name:"), page);
    namespaceLabel->setBuddy(edNamespace);

    Label5 = boldCapableLabel(page);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setText(runsToHtml(namespaceExample(QString())));

    edTagname = new QLineEdit(page);
    edTagname->setObjectName(QStringLiteral("edTagname"));
    auto *tagLabel = new QLabel(QStringLiteral("Cla&ss name:"), page);
    tagLabel->setBuddy(edTagname);

    Label7 = boldCapableLabel(page);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->hide();

    Button4 = new QPushButton(QStringLiteral("OK"), page);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setEnabled(false);
    Button5 = new QPushButton(QStringLiteral("Cancel"), page);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button6 = new QPushButton(QStringLiteral("Help"), page);
    Button6->setObjectName(QStringLiteral("Button6"));

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Label6);
    layout->addWidget(namespaceLabel);
    layout->addWidget(edNamespace);
    layout->addWidget(Label5);
    layout->addWidget(tagLabel);
    layout->addWidget(edTagname);
    layout->addWidget(Label7);
    layout->addStretch();
    layout->addLayout(buttonRow(Button4, Button5, Button6));
    return page;
}

void TRuleDlg::presetForNew(const QString &sheetNamespace)
{
    setActivePage(Page::CssSelector);
    edNamespace->setText(sheetNamespace);
}

void TRuleDlg::presetForRename(const QString &selector, const QString &sheetNamespace)
{
    QString nameSpace, tag;
    if (splitCustomTagSelector(selector, &nameSpace, &tag)) {
        edNamespace->setText(nameSpace);
        edTagname->setText(tag);
        setActivePage(Page::CustomTag);
    } else {
        Edit1->setText(selector);
        setActivePage(Page::CssSelector);
        edNamespace->setText(sheetNamespace);
    }
    setWindowTitle(renameCaption());
    Label1->setText(displayText(renameIntroText()));
}

void TRuleDlg::setActivePage(Page page)
{
    PageControl1->setCurrentIndex(int(page));
}

TRuleDlg::Page TRuleDlg::activePage() const
{
    return PageControl1->currentIndex() == int(Page::CustomTag) ? Page::CustomTag : Page::CssSelector;
}

int TRuleDlg::RunSelectorDialog()
{
    if (exec() != QDialog::Accepted)
        return int(Result::Cancelled);
    return activePage() == Page::CustomTag ? int(Result::CustomTag) : int(Result::CssSelector);
}

QString TRuleDlg::selectorText(int result) const
{
    switch (Result(result)) {
    case Result::CssSelector:
        return Edit1->text();
    case Result::CustomTag:
        return composeCustomTagSelector(edNamespace->text(), edTagname->text());
    case Result::Cancelled:
        break;
    }
    return QString();
}

void TRuleDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TRuleDlg::FormShow()
{
    if (parentWidget()) {
        QFont f = font();
        f.setFamily(parentWidget()->window()->font().family());
        setFont(f);
    }
    if (IsVisualThemeActive()) {
        for (int i = 0; i < PageControl1->count(); ++i) {
            QWidget *page = PageControl1->widget(i);
            QPalette palette = page->palette();
            palette.setColor(QPalette::Window, visualThemePageColor());
            page->setPalette(palette);
            page->setAutoFillBackground(true);
        }
    }
    if (activePage() == Page::CssSelector) {
        Edit1->selectAll();
        Edit1->setFocus();
        Button1->setEnabled(cssOkEnabled(Edit1->text()));
        butPS->setEnabled(Button1->isEnabled());
        Button4->setEnabled(false);
    } else {
        (edNamespace->text().isEmpty() ? edNamespace : edTagname)->setFocus();
        Button4->setEnabled(!edNamespace->text().isEmpty() && !edTagname->text().isEmpty());
        butPS->setEnabled(false);
        Button1->setEnabled(false);
    }
    edNamespaceChange();
    edTagnameChange();
    updateDefaultButton();
}

void TRuleDlg::Edit1Change()
{
    Button1->setEnabled(cssOkEnabled(Edit1->text()));
    butPS->setEnabled(Button1->isEnabled());
}

void TRuleDlg::firstchild1Click()
{
    if (auto *action = qobject_cast<QAction *>(sender()))
        Edit1->setText(Edit1->text() + action->text());
}

void TRuleDlg::edNamespaceChange()
{
    Label5->setText(runsToHtml(namespaceExample(edNamespace->text())));
    Button4->setEnabled(okEnabledAfterNamespaceChange(edNamespace->text(), edTagname->text()));
    // The explicit flag, not isVisible(): the dialog may not be on screen yet.
    if (!Label7->isHidden())
        edTagnameChange();
}

void TRuleDlg::edTagnameChange()
{
    const QString nameSpace = edNamespace->text();
    const QString tag = edTagname->text();
    const bool visible = usageExampleVisible(nameSpace, tag);
    if (visible)
        Label7->setText(runsToHtml(usageExample(nameSpace, tag)));
    Label7->setVisible(visible);
    Button4->setEnabled(okEnabledAfterTagChange(nameSpace, tag));
}

void TRuleDlg::PageControl1Change(int index)
{
    if (index == int(Page::CustomTag) && !edNamespace->text().isEmpty())
        edTagname->setFocus();
    updateDefaultButton();
}

void TRuleDlg::updateDefaultButton()
{
    // Each page has its own OK; Enter belongs to the one on the visible page.
    const bool customTag = activePage() == Page::CustomTag;
    Button1->setDefault(!customTag);
    Button4->setDefault(customTag);
}

void TRuleDlg::Button3Click()
{
    emit helpRequested(HelpTopic);
}
