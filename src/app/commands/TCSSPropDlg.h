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

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr; // name
    QLineEdit *Edit2 = nullptr; // value

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<void(const QString &)> m_showHelp;
};
