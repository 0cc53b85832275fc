/*
 * Shows one multi-line text in a fixed-width editor for the user to accept or cancel; the caller
 * fills it with setText() and reads text() back, and nothing here checks the text.
 */
#include "app/app/VerbatimTextDialog.h"

#include "app/editors/EditorHelp.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

VerbatimTextDialog::VerbatimTextDialog(QWidget *parent)
    : QDialog(parent), m_editor(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("VerbatimTextDialog"));
    setWindowTitle(tr("Edit Rule Text"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("This rule is kept as written. Edit its text:"), this));
    m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Long lines scroll sideways, so each line on screen is one line of the text.
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_editor->setAccessibleName(tr("Rule text"));
    layout->addWidget(m_editor, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    EditorHelp::addHelpButton(this, buttons, QStringLiteral("RuleTextDialog"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(480, 320);
}

QString VerbatimTextDialog::text() const
{
    return m_editor->toPlainText();
}

void VerbatimTextDialog::setText(const QString &text)
{
    // setPlainText() also clears the editor's own undo history, so the user cannot undo past the
    // text given here.
    m_editor->setPlainText(text);
}
