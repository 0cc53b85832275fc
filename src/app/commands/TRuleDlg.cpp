/*
 * Lets the user enter a selector on one of two tabs: as plain text, or as an XML namespace and a
 * class name that are combined into a custom tag selector. The caller first presets the dialog for
 * a new or an existing selector, then calls RunSelectorDialog(), and passes its result to
 * selectorText(). The tab that is active on OK decides which fields count. While the user types,
 * the change slots refresh the example texts and the OK buttons, using the rules and wording in
 * SelectorDialogText; FormShow() brings all of this into step when the dialog appears.
 */
#include "app/commands/TRuleDlg.h"

#include "app/commands/VisualTheme.h"
#include "core/commands/SelectorDialogText.h"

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

// Turns Windows line ends into the single newline that a QLabel breaks lines at.
QString displayText(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QLabel *boldCapableLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    // The example texts arrive as HTML from runsToHtml(), so these labels need rich text, unlike
    // the intro labels.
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

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // The tab order must agree with the values of Page, because setActivePage() and activePage()
    // convert between the two by number.
    m_pages->addTab(createSelectorPage(), tr("CSS Selector"));
    m_pages->addTab(createCustomTagPage(), tr("XHTML Custom Tag"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(m_pages);

    // Both OK buttons simply accept; RunSelectorDialog() finds out from the active tab which one
    // it was.
    for (QPushButton *ok : {m_selectorOk, m_customTagOk})
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    for (QPushButton *cancel : {m_selectorCancel, m_customTagCancel})
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton *help : {m_selectorHelp, m_customTagHelp})
        connect(help, &QPushButton::clicked, this, &TRuleDlg::Button3Click);
    // Connected only after both pages exist. Adding the first tab already changes the current
    // index, and the slot for that reaches widgets of the second page.
    connect(m_selectorField, &QLineEdit::textChanged, this, &TRuleDlg::Edit1Change);
    connect(edNamespace, &QLineEdit::textChanged, this, &TRuleDlg::edNamespaceChange);
    connect(edTagname, &QLineEdit::textChanged, this, &TRuleDlg::edTagnameChange);
    connect(m_pages, &QTabWidget::currentChanged, this, &TRuleDlg::PageControl1Change);
    // A shortcut sees F1 before whichever control has the focus.
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &TRuleDlg::Button3Click);

    updateDefaultButton();
}

QWidget *TRuleDlg::createSelectorPage()
{
    // Created without a parent; addTab() hands the page to the tab widget, which then owns it.
    auto *page = new QWidget;
    m_introLabel = new QLabel(displayText(newIntroText()), page);
    m_introLabel->setObjectName(QStringLiteral("Label1"));
    m_introLabel->setWordWrap(true);
    m_introLabel->setTextFormat(Qt::PlainText);

    m_selectorField = new QLineEdit(page);
    m_selectorField->setObjectName(QStringLiteral("Edit1"));
    auto *nameLabel = new QLabel(tr("Cl&ass name:"), page);
    nameLabel->setBuddy(m_selectorField);

    butPS = new QPushButton(tr("Pseudo &Element"), page);
    butPS->setObjectName(QStringLiteral("butPS"));
    auto *pseudoMenu = new QMenu(butPS);
    for (const QString &item : pseudoElements()) {
        QAction *action = pseudoMenu->addAction(item);
        // All items share one slot, which tells them apart by the text of the sending action.
        connect(action, &QAction::triggered, this, &TRuleDlg::firstchild1Click);
    }
    butPS->setMenu(pseudoMenu);

    m_selectorOk = new QPushButton(tr("OK"), page);
    m_selectorOk->setObjectName(QStringLiteral("Button1"));
    // The field starts empty and textChanged has not fired yet, so the button is disabled by hand.
    m_selectorOk->setEnabled(false);
    m_selectorCancel = new QPushButton(tr("Cancel"), page);
    m_selectorCancel->setObjectName(QStringLiteral("Button2"));
    m_selectorHelp = new QPushButton(tr("Help"), page);
    m_selectorHelp->setObjectName(QStringLiteral("Button3"));

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(m_selectorField, 1);
    nameRow->addWidget(butPS);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_introLabel);
    layout->addSpacing(8);
    layout->addWidget(nameLabel);
    layout->addLayout(nameRow);
    layout->addStretch();
    layout->addLayout(buttonRow(m_selectorOk, m_selectorCancel, m_selectorHelp));
    return page;
}

QWidget *TRuleDlg::createCustomTagPage()
{
    auto *page = new QWidget;
    m_namespaceIntro = new QLabel(tr("Choose a short XML namespace name for the HTML document that will "
                                                 "use this stylesheet, and a name for the style class. You will have "
                                                 "to edit the document's <html> tag as shown below."),
                                  page);
    m_namespaceIntro->setObjectName(QStringLiteral("Label6"));
    m_namespaceIntro->setWordWrap(true);
    m_namespaceIntro->setTextFormat(Qt::PlainText);

    edNamespace = new QLineEdit(page);
    edNamespace->setObjectName(QStringLiteral("edNamespace"));
    auto *namespaceLabel = new QLabel(tr("&XML namespace name:"), page);
    namespaceLabel->setBuddy(edNamespace);

    m_namespaceExample = boldCapableLabel(page);
    m_namespaceExample->setObjectName(QStringLiteral("Label5"));
    // Gives the label its text before any namespace is typed; edNamespaceChange() replaces it from
    // then on.
    m_namespaceExample->setText(runsToHtml(namespaceExample(QString())));

    edTagname = new QLineEdit(page);
    edTagname->setObjectName(QStringLiteral("edTagname"));
    auto *tagLabel = new QLabel(tr("Cla&ss name:"), page);
    tagLabel->setBuddy(edTagname);

    m_usageExample = boldCapableLabel(page);
    m_usageExample->setObjectName(QStringLiteral("Label7"));
    // Hidden explicitly, since edNamespaceChange() reads this flag to decide whether the usage
    // example needs refreshing.
    m_usageExample->hide();

    m_customTagOk = new QPushButton(tr("OK"), page);
    m_customTagOk->setObjectName(QStringLiteral("Button4"));
    m_customTagOk->setEnabled(false);
    m_customTagCancel = new QPushButton(tr("Cancel"), page);
    m_customTagCancel->setObjectName(QStringLiteral("Button5"));
    m_customTagHelp = new QPushButton(tr("Help"), page);
    m_customTagHelp->setObjectName(QStringLiteral("Button6"));

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_namespaceIntro);
    layout->addWidget(namespaceLabel);
    layout->addWidget(edNamespace);
    layout->addWidget(m_namespaceExample);
    layout->addWidget(tagLabel);
    layout->addWidget(edTagname);
    layout->addWidget(m_usageExample);
    layout->addStretch();
    layout->addLayout(buttonRow(m_customTagOk, m_customTagCancel, m_customTagHelp));
    return page;
}

// Call before RunSelectorDialog(). The sheet's namespace is filled in on the hidden tab, so a user
// who switches there has only the class name left to enter.
void TRuleDlg::presetForNew(const QString &sheetNamespace)
{
    setActivePage(Page::CssSelector);
    edNamespace->setText(sheetNamespace);
}

// A selector that splits into namespace and tag opens the custom tag page with its own namespace,
// and sheetNamespace is ignored. Any other selector goes unchanged into the text field, and the
// sheet's namespace is merely offered on the other tab.
void TRuleDlg::presetForRename(const QString &selector, const QString &sheetNamespace)
{
    QString nameSpace, tag;
    if (splitCustomTagSelector(selector, &nameSpace, &tag)) {
        edNamespace->setText(nameSpace);
        edTagname->setText(tag);
        setActivePage(Page::CustomTag);
    } else {
        m_selectorField->setText(selector);
        setActivePage(Page::CssSelector);
        edNamespace->setText(sheetNamespace);
    }
    setWindowTitle(renameCaption());
    m_introLabel->setText(displayText(renameIntroText()));
}

void TRuleDlg::setActivePage(Page page)
{
    m_pages->setCurrentIndex(int(page));
}

TRuleDlg::Page TRuleDlg::activePage() const
{
    // Any index other than the custom tag page, even -1, counts as the CSS selector page.
    return m_pages->currentIndex() == int(Page::CustomTag) ? Page::CustomTag : Page::CssSelector;
}

// Blocks until the dialog closes. Text left on the tab that is not active has no influence on the
// result.
int TRuleDlg::RunSelectorDialog()
{
    if (exec() != QDialog::Accepted)
        return int(Result::Cancelled);
    return activePage() == Page::CustomTag ? int(Result::CustomTag) : int(Result::CssSelector);
}

// Expects the number returned by RunSelectorDialog(). The fields keep their text after the dialog
// closes, so this works as long as the object lives; a cancelled result gives a null string.
QString TRuleDlg::selectorText(int result) const
{
    switch (Result(result)) {
    case Result::CssSelector:
        return m_selectorField->text();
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
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Running FormShow() then would move the focus and select the text again in the
    // middle of editing.
    if (!event->spontaneous())
        FormShow();
}

void TRuleDlg::FormShow()
{
    // Takes over just the font family of the parent's window; size and style stay the dialog's
    // own.
    if (parentWidget()) {
        QFont f = font();
        f.setFamily(parentWidget()->window()->font().family());
        setFont(f);
    }
    if (IsVisualThemeActive()) {
        for (int i = 0; i < m_pages->count(); ++i) {
            QWidget *page = m_pages->widget(i);
            QPalette palette = page->palette();
            palette.setColor(QPalette::Window, visualThemePageColor());
            page->setPalette(palette);
            // A plain child widget does not paint its background by itself, so the palette colour
            // would not show without this.
            page->setAutoFillBackground(true);
        }
    }
    if (activePage() == Page::CssSelector) {
        m_selectorField->selectAll();
        m_selectorField->setFocus();
        m_selectorOk->setEnabled(cssOkEnabled(m_selectorField->text()));
        // The pseudo element is appended to the name, so the button follows the same condition as
        // OK.
        butPS->setEnabled(m_selectorOk->isEnabled());
        m_customTagOk->setEnabled(false);
    } else {
        (edNamespace->text().isEmpty() ? edNamespace : edTagname)->setFocus();
        // Both parts are needed for a custom tag; the focus above went to the namespace if that is
        // empty, otherwise to the class name.
        m_customTagOk->setEnabled(!edNamespace->text().isEmpty() && !edTagname->text().isEmpty());
        butPS->setEnabled(false);
        m_selectorOk->setEnabled(false);
    }
    // Called directly because textChanged does not fire for a field that was never changed. The
    // order matters: edTagnameChange() runs last, so its rule decides the final state of the
    // custom tag OK button.
    edNamespaceChange();
    edTagnameChange();
    updateDefaultButton();
}

void TRuleDlg::Edit1Change()
{
    m_selectorOk->setEnabled(cssOkEnabled(m_selectorField->text()));
    butPS->setEnabled(m_selectorOk->isEnabled());
}

// Appends at the end of the text, wherever the cursor is: an item reading :first-line would turn p
// into p:first-line. Setting the text fires textChanged, so Edit1Change() updates the buttons.
void TRuleDlg::firstchild1Click()
{
    if (auto *action = qobject_cast<QAction *>(sender()))
        m_selectorField->setText(m_selectorField->text() + action->text());
}

void TRuleDlg::edNamespaceChange()
{
    m_namespaceExample->setText(runsToHtml(namespaceExample(edNamespace->text())));
    // This result stands only while the usage example is hidden; otherwise edTagnameChange() below
    // sets the button again by its own rule.
    m_customTagOk->setEnabled(okEnabledAfterNamespaceChange(edNamespace->text(), edTagname->text()));
    // The explicit flag, not isVisible(): the dialog may not be on screen yet.
    if (!m_usageExample->isHidden())
        edTagnameChange();
}

// Also called from edNamespaceChange() and FormShow(), so it reads both fields afresh. The label's
// text is rebuilt only when it will be shown; a hidden label may hold an old example.
void TRuleDlg::edTagnameChange()
{
    const QString nameSpace = edNamespace->text();
    const QString tag = edTagname->text();
    const bool visible = usageExampleVisible(nameSpace, tag);
    if (visible)
        m_usageExample->setText(runsToHtml(usageExample(nameSpace, tag)));
    m_usageExample->setVisible(visible);
    m_customTagOk->setEnabled(okEnabledAfterTagChange(nameSpace, tag));
}

// With a namespace already present, the class name is the next thing to type. The default button
// has to follow each tab change, in either direction.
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
    // Both buttons are set from one flag, so exactly one of them is the default at a time.
    m_selectorOk->setDefault(!customTag);
    m_customTagOk->setDefault(customTag);
}

// Shared by both Help buttons and the F1 shortcut, so the topic is the same on either tab; the
// dialog opens no help itself and leaves that to whoever is connected.
void TRuleDlg::Button3Click()
{
    emit helpRequested(HelpTopic);
}
