#pragma once

#include "app/editors/EditorDialog.h"

#include <array>

class HoverCheckBox;
class QLabel;
class QLineEdit;

// The font family dialog: a free list of fonts and check boxes for common ones.
class TFontDlg : public EditorDialog
{
    Q_OBJECT

public:
    explicit TFontDlg(QWidget *parent = nullptr);

    // The list text on OK, exactly as in the field; empty on Cancel.
    QString Execute(const QString &currentList);

    void preset(const QString &currentList);

    // Designer names and their roles:
    //   Edit1   m_fontListField
    //   Panel1  m_fontSample
    QLineEdit *m_fontListField = nullptr;
    QLabel *m_fontSample = nullptr;
    std::array<HoverCheckBox *, 12> boxes{};

    // Brings the boxes in step with the field; never changes the field.
    void Edit1KeyUp();
    void CheckBox1Click(int box);
    void CheckBox1MouseEnter(int box);
    void CheckBox1MouseExit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_guard = false;
};
