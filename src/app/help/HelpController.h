#pragma once

#include <QObject>

class QWidget;

// The Help menu: the help topics, the maker's pages and mail, and About.
class HelpController : public QObject
{
    Q_OBJECT
public:
    explicit HelpController(QWidget *window);

public slots:
    void HelpTopics1Click();
    void QuickStart1Click();
    void HomePage1Click();
    void SupportPage1Click();
    void SendEmail1Click();
    void About1Click();

private:
    QWidget *m_window;
};
