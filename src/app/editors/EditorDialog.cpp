/*
 * Gives value editors a common modal frame with help and standard buttons. A derived dialog passes
 * its topic to the constructor, calls addButtons with a layout of its own, and calls fixSize once
 * its contents are in place. F1 and the Help button both lead to showHelp.
 */
#include "app/editors/EditorDialog.h"

#include "app/editors/EditorHelp.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

EditorDialog::EditorDialog(QWidget *parent, const QString &helpTopic)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , m_helpTopic(helpTopic)
{
    setModal(true);
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &EditorDialog::showHelp);
}

// Listeners of the signal are told first, then the handler installed in EditorHelp.
void EditorDialog::showHelp()
{
    emit helpRequested(m_helpTopic);
    EditorHelp::show(this, m_helpTopic);
}

// Until this has run the button getters return null, and helpButton stays null with
// HelpButton::Hidden.
void EditorDialog::addButtons(QBoxLayout *layout, HelpButton help)
{
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(m_ok);
    layout->addWidget(m_cancel);
    if (help == HelpButton::Shown) {
        m_help = new QPushButton(tr("Help"), this);
        m_help->setAutoDefault(false);
        connect(m_help, &QPushButton::clicked, this, &EditorDialog::showHelp);
        layout->addWidget(m_help);
    }
}

// Each dimension takes the larger figure: a layout of 450 by 180 with a minimum of 439 by 208
// becomes 450 by 208. Widgets added afterwards no longer enlarge the window.
void EditorDialog::fixSize(int width, int height)
{
    adjustSize();
    setFixedSize(size().expandedTo(QSize(width, height)));
}

QWidget *EditorDialog::dialogIcon(QWidget *parent, int standardPixmap)
{
    auto *icon = new QLabel(parent);
    const QIcon picture = parent->style()->standardIcon(QStyle::StandardPixmap(standardPixmap));
    icon->setPixmap(picture.pixmap(32, 32));
    icon->setFixedSize(32, 32);
    icon->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return icon;
}
