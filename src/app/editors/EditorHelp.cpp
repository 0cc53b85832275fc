/*
 * Passes help requests from dialogs to a single handler shared by the whole program. setHandler
 * replaces it, and addHelpButton wires a button and F1 to show; while no handler is set, a request
 * does nothing.
 */
#include "app/editors/EditorHelp.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QShortcut>

namespace {
// Built at first use, so it exists however early setHandler is called.
EditorHelp::Handler &handler()
{
    static EditorHelp::Handler instance;
    return instance;
}
} // namespace

void EditorHelp::setHandler(Handler h)
{
    handler() = std::move(h);
}

void EditorHelp::show(QWidget *dialog, const QString &topic)
{
    if (handler())
        handler()(dialog, topic);
}

QPushButton *EditorHelp::addHelpButton(QDialog *dialog, QDialogButtonBox *buttons, const QString &topic)
{
    QPushButton *help = buttons->addButton(QDialogButtonBox::Help);
    help->setText(QCoreApplication::translate("EditorHelp", "Help"));
    help->setAutoDefault(false);
    // With the dialog as context the connection ends when the dialog is destroyed.
    QObject::connect(buttons, &QDialogButtonBox::helpRequested, dialog, [dialog, topic] { show(dialog, topic); });
    // A shortcut sees F1 before whichever control has the focus.
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, dialog, [dialog, topic] { show(dialog, topic); });
    return help;
}
