#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;

// Asks for the name and value of a new property of the selected selector.
class TCSSPropDlg : public QDialog
{
    Q_OBJECT
public:
    TCSSPropDlg(const QString &selector, std::function<void(const QString &)> showHelp,
                QWidget *parent = nullptr);

    QString name() const;
    QString value() const;

    // Designer names and their roles:
    //   Label1  m_introLabel
    //   Edit1   m_nameField
    //   Edit2   m_valueField
    QLabel *m_introLabel = nullptr;
    QLineEdit *m_nameField = nullptr;
    QLineEdit *m_valueField = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<void(const QString &)> m_showHelp;
};
