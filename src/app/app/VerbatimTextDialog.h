#pragma once

#include <QDialog>

class QPlainTextEdit;

// Edits an item kept whole (an at-rule with its block, or a statement) as one text.
class VerbatimTextDialog : public QDialog
{
    Q_OBJECT
public:
    explicit VerbatimTextDialog(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    QPlainTextEdit *editor() const { return m_editor; }

private:
    QPlainTextEdit *m_editor;
};
