#include "TImportDlg.h"

#include "app/PropertyLineDelegate.h"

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
constexpr int RuleRole = Qt::UserRole + 1; // index into m_rules
}

TImportDlg::TImportDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TImportDlg"));
    setWindowTitle(QStringLiteral("Import Style Rules"));
    setFixedSize(564, 390);

    Label1 = new QLabel(QStringLiteral("Available selectors:"), this);
    List1 = new QTreeWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setHeaderHidden(true);
    List1->setRootIsDecorated(false);
    List1->setIndentation(19);
    List1->setFrameShadow(QFrame::Sunken);
    List1->setUniformRowHeights(true);
    List1->viewport()->installEventFilter(this);
    butAll = new QPushButton(QStringLiteral("Select All"), this);
    butAll->setObjectName(QStringLiteral("butAll"));

    Label2 = new QLabel(QStringLiteral("Properties of current selector:"), this);
    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setItemDelegate(new PropertyLineDelegate(List2));
    List2->setUniformItemSizes(true);

    GroupBox1 = new QGroupBox(QStringLiteral(" Property duplication "), this);
    Label3 = new QLabel(QStringLiteral("If an imported selector includes a property already set for that "
                                       "selector in \nthe current style sheet:"),
                        GroupBox1);
    Label3->setTextFormat(Qt::PlainText);
    Label3->setWordWrap(true);
    rbKeep = new QRadioButton(QStringLiteral("&Keep the value in the existing style sheet"), GroupBox1);
    rbKeep->setObjectName(QStringLiteral("rbKeep"));
    rbKeep->setChecked(true);
    rbReplace = new QRadioButton(QStringLiteral("&Replace the existing value with the imported value"), GroupBox1);
    rbReplace->setObjectName(QStringLiteral("rbReplace"));
    auto *groupLayout = new QVBoxLayout(GroupBox1);
    groupLayout->addWidget(Label3);
    groupLayout->addWidget(rbKeep);
    groupLayout->addWidget(rbReplace);

    Button1 = new QPushButton(QStringLiteral("Import"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button1->setEnabled(false);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("Help"), this);
    Button3->setObjectName(QStringLiteral("Button3"));

    auto *left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addWidget(List1, 1);
    left->addWidget(butAll, 0, Qt::AlignRight);
    auto *right = new QVBoxLayout;
    right->addWidget(Label2);
    right->addWidget(List2, 1);
    auto *lists = new QHBoxLayout;
    lists->addLayout(left, 1);
    lists->addLayout(right, 2);
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(GroupBox1, 1);
    bottom->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(bottom);

    connect(List1, &QTreeWidget::currentItemChanged, this, &TImportDlg::List1Change);
    connect(butAll, &QPushButton::clicked, this, &TImportDlg::butAllClick);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, &TImportDlg::Button3Click);
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &TImportDlg::Button3Click);
}

bool TImportDlg::setImportRules(const QList<SelectorRule> &rules)
{
    m_rules = rules;
    List1->setUpdatesEnabled(false);
    List1->clear();
    for (int i = 0; i < m_rules.size(); ++i) {
        auto *item = new QTreeWidgetItem(List1, QStringList{m_rules.at(i).selector});
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        item->setData(0, RuleRole, i);
    }
    List1->setUpdatesEnabled(true);
    if (List1->topLevelItemCount() == 0)
        return false;
    List1->setCurrentItem(List1->topLevelItem(0));
    List1->setFocus();
    List1Change();
    return true;
}

QList<SelectorRule> TImportDlg::checkedRules() const
{
    QList<SelectorRule> checked;
    for (int i = 0; i < List1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = List1->topLevelItem(i);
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
    if (!event->spontaneous() && parentWidget()) {
        QFont f = font();
        f.setFamily(parentWidget()->window()->font().family());
        setFont(f);
    }
}

bool TImportDlg::eventFilter(QObject *watched, QEvent *event)
{
    // After the tree has handled the release, so a click on a check box has toggled it.
    if (watched == List1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const bool handled = QDialog::eventFilter(watched, event);
        QMetaObject::invokeMethod(this, &TImportDlg::List1MouseUp, Qt::QueuedConnection);
        return handled;
    }
    return QDialog::eventFilter(watched, event);
}

void TImportDlg::List1Change()
{
    const QTreeWidgetItem *item = List1->currentItem();
    if (!item)
        return;
    List2->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const PropertyEntry &entry : m_rules.at(item->data(0, RuleRole).toInt()).entries)
        List2->addItem(entry.displayLine());
    QApplication::restoreOverrideCursor();
}

void TImportDlg::List1MouseUp()
{
    bool anyChecked = false;
    for (int i = 0; i < List1->topLevelItemCount() && !anyChecked; ++i)
        anyChecked = List1->topLevelItem(i)->checkState(0) == Qt::Checked;
    Button1->setEnabled(anyChecked);
}

void TImportDlg::butAllClick()
{
    for (int i = 0; i < List1->topLevelItemCount(); ++i)
        List1->topLevelItem(i)->setCheckState(0, Qt::Checked);
    Button1->setEnabled(List1->topLevelItemCount() > 0);
}

void TImportDlg::Button3Click()
{
    emit helpRequested(HelpTopic);
}
