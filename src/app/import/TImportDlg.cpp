/*
 * Builds the import dialog and keeps its two lists, the check boxes and the Import button in step.
 * The caller first passes the rules to setImportRules(), which fills the tree, then runs the
 * dialog, and reads checkedRules() and duplicates() after it was accepted. Tree items hold only an
 * index into m_rules, so the rules on display and the rules returned come from that one list.
 * Selecting a row fills the property list, while mouse releases in the tree and Select All decide
 * whether Import is enabled.
 */
#include "app/import/TImportDlg.h"

#include "app/controls/PropertyLineDelegate.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString HelpTopic = QStringLiteral("ImportDialog");
// The index ties a row to its rule, so m_rules must not be reordered or replaced while the tree
// still shows items made from it.
constexpr int RuleRole = Qt::UserRole + 1; // index into m_rules
}

TImportDlg::TImportDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TImportDlg"));
    setWindowTitle(tr("Import Style Rules"));
    setFixedSize(564, 390);

    m_selectorsLabel = new QLabel(tr("Available selectors:"), this);
    m_selectorList = new QTreeWidget(this);
    m_selectorList->setObjectName(QStringLiteral("List1"));
    m_selectorList->setAccessibleName(tr("Available selectors"));
    m_selectorList->setHeaderHidden(true);
    m_selectorList->setRootIsDecorated(false);
    m_selectorList->setIndentation(19);
    m_selectorList->setFrameShadow(QFrame::Sunken);
    m_selectorList->setUniformRowHeights(true);
    // Mouse events of an item view arrive at its viewport, not at the view itself, so the filter
    // has to sit there.
    m_selectorList->viewport()->installEventFilter(this);
    butAll = new QPushButton(tr("Select All"), this);
    butAll->setObjectName(QStringLiteral("butAll"));

    m_propertiesLabel = new QLabel(tr("Properties of current selector:"), this);
    m_propertyList = new QListWidget(this);
    m_propertyList->setObjectName(QStringLiteral("List2"));
    m_propertyList->setAccessibleName(tr("Properties of current selector"));
    m_propertyList->setItemDelegate(new PropertyLineDelegate(m_propertyList));
    m_propertyList->setUniformItemSizes(true);

    m_duplicatesGroup = new QGroupBox(tr(" Property duplication "), this);
    m_duplicatesNote = new QLabel(tr("If an imported selector includes a property already set for "
                                                 "that selector in \nthe current style sheet:"),
                                  m_duplicatesGroup);
    m_duplicatesNote->setTextFormat(Qt::PlainText);
    m_duplicatesNote->setWordWrap(true);
    rbKeep = new QRadioButton(tr("&Keep the value in the existing style sheet"), m_duplicatesGroup);
    rbKeep->setObjectName(QStringLiteral("rbKeep"));
    // Both radio buttons have the group box as parent, which makes them exclusive. One is checked
    // from the start, so duplicates() has an answer even if the user never touches them.
    rbKeep->setChecked(true);
    rbReplace =
        new QRadioButton(tr("&Replace the existing value with the imported value"), m_duplicatesGroup);
    rbReplace->setObjectName(QStringLiteral("rbReplace"));
    auto *groupLayout = new QVBoxLayout(m_duplicatesGroup);
    groupLayout->addWidget(m_duplicatesNote);
    groupLayout->addWidget(rbKeep);
    groupLayout->addWidget(rbReplace);

    m_importButton = new QPushButton(tr("Import"), this);
    m_importButton->setObjectName(QStringLiteral("Button1"));
    m_importButton->setDefault(true);
    // No rule is checked when the dialog opens; List1MouseUp() and butAllClick() enable the button
    // later.
    m_importButton->setEnabled(false);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("Button2"));
    m_helpButton = new QPushButton(tr("Help"), this);
    m_helpButton->setObjectName(QStringLiteral("Button3"));

    auto *left = new QVBoxLayout;
    left->addWidget(m_selectorsLabel);
    left->addWidget(m_selectorList, 1);
    left->addWidget(butAll, 0, Qt::AlignRight);
    auto *right = new QVBoxLayout;
    right->addWidget(m_propertiesLabel);
    right->addWidget(m_propertyList, 1);
    auto *lists = new QHBoxLayout;
    lists->addLayout(left, 1);
    lists->addLayout(right, 2);
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_importButton);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_helpButton);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_duplicatesGroup, 1);
    bottom->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(bottom);

    connect(m_selectorList, &QTreeWidget::currentItemChanged, this, &TImportDlg::List1Change);
    connect(butAll, &QPushButton::clicked, this, &TImportDlg::butAllClick);
    // Import only closes the dialog with Accepted. The merge is left to the caller, which reads
    // the choices while the dialog object still exists.
    connect(m_importButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_helpButton, &QPushButton::clicked, this, &TImportDlg::Button3Click);
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &TImportDlg::Button3Click);
}

// Copies the rules, rebuilds the tree from them with nothing checked and selects the first row. An
// empty list returns false before any row is selected, and the caller then does not run the
// dialog.
bool TImportDlg::setImportRules(const QList<SelectorRule> &rules)
{
    m_rules = rules;
    m_selectorList->setUpdatesEnabled(false);
    m_selectorList->clear();
    for (int i = 0; i < m_rules.size(); ++i) {
        auto *item = new QTreeWidgetItem(m_selectorList, QStringList{m_rules.at(i).selector});
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // A tree item shows a check box only once it has a check state, so the unchecked state
        // must be set explicitly; the flag above merely lets the user change it.
        item->setCheckState(0, Qt::Unchecked);
        item->setData(0, RuleRole, i);
    }
    m_selectorList->setUpdatesEnabled(true);
    if (m_selectorList->topLevelItemCount() == 0)
        return false;
    m_selectorList->setCurrentItem(m_selectorList->topLevelItem(0));
    m_selectorList->setFocus();
    // setCurrentItem() signals only when the current item changes, so the direct call makes sure
    // the properties are filled in. A second run does no harm, as the property list is cleared
    // first.
    List1Change();
    return true;
}

// Walks the tree from top to bottom and fetches each checked row's rule through its stored index.
// With rows 0 and 2 of three checked, the result is m_rules[0] and m_rules[2]; with none checked
// it is empty.
QList<SelectorRule> TImportDlg::checkedRules() const
{
    QList<SelectorRule> checked;
    for (int i = 0; i < m_selectorList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_selectorList->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            checked.append(m_rules.at(item->data(0, RuleRole).toInt()));
    }
    return checked;
}

DuplicateProperties TImportDlg::duplicates() const
{
    return rbKeep->isChecked() ? DuplicateProperties::Keep : DuplicateProperties::Replace;
}

void TImportDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored, and need no new font. Only the family is taken from the parent's window; the
    // dialog keeps its own size and weight.
    if (!event->spontaneous() && parentWidget()) {
        QFont f = font();
        f.setFamily(parentWidget()->window()->font().family());
        setFont(f);
    }
}

bool TImportDlg::eventFilter(QObject *watched, QEvent *event)
{
    // After the tree has handled the release, so a click on a check box has toggled it.
    if (watched == m_selectorList->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const bool handled = QDialog::eventFilter(watched, event);
        // An event filter sees the release before the tree does, so a direct call would still read
        // the old check state. The queued call runs once control is back in the event loop.
        QMetaObject::invokeMethod(this, &TImportDlg::List1MouseUp, Qt::QueuedConnection);
        return handled;
    }
    return QDialog::eventFilter(watched, event);
}

void TImportDlg::List1Change()
{
    // There is no current item when the tree is emptied, and then there is no index to look up.
    const QTreeWidgetItem *item = m_selectorList->currentItem();
    if (!item)
        return;
    m_propertyList->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const PropertyEntry &entry : m_rules.at(item->data(0, RuleRole).toInt()).entries)
        m_propertyList->addItem(entry.displayLine());
    QApplication::restoreOverrideCursor();
}

void TImportDlg::List1MouseUp()
{
    // One checked row is enough, so the loop stops at the first it finds.
    bool anyChecked = false;
    for (int i = 0; i < m_selectorList->topLevelItemCount() && !anyChecked; ++i)
        anyChecked = m_selectorList->topLevelItem(i)->checkState(0) == Qt::Checked;
    m_importButton->setEnabled(anyChecked);
}

void TImportDlg::butAllClick()
{
    for (int i = 0; i < m_selectorList->topLevelItemCount(); ++i)
        m_selectorList->topLevelItem(i)->setCheckState(0, Qt::Checked);
    // Setting check states from code sends no mouse release, so List1MouseUp() does not run and
    // the button has to be updated here.
    m_importButton->setEnabled(m_selectorList->topLevelItemCount() > 0);
}

void TImportDlg::Button3Click()
{
    emit helpRequested(HelpTopic);
}
