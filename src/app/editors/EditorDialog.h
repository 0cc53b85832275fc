#pragma once

#include <QDialog>

class QPushButton;
class QBoxLayout;

// A value editor's window: fixed border, F1 for its help topic, OK as default, Esc cancels.
class EditorDialog : public QDialog
{
    Q_OBJECT

public:
    EditorDialog(QWidget *parent, const QString &helpTopic);

    QString helpTopic() const { return m_helpTopic; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *helpButton() const { return m_help; }

signals:
    void helpRequested(const QString &topic);

public slots:
    void showHelp();

protected:
    enum class HelpButton { Shown, Hidden };
    // Adds OK, Cancel and, when asked, Help to the given layout.
    void addButtons(QBoxLayout *layout, HelpButton help);
    // Fixes the window at its laid-out size, at least the given client size.
    void fixSize(int width, int height);
    static QWidget *dialogIcon(QWidget *parent, int standardPixmap);

private:
    QString m_helpTopic;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_help = nullptr;
};
