#pragma once

#include <QWidget>

class QTextBrowser;

// The program's help: pages shipped as resources (":/help/<Topic>.html"), shown by
// topic name in one help window.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    // Shows the topic ("Overview", "QuickStart", "NumberDialog" ...). From inside a
    // modal dialog the window belongs to that dialog so that it can be used.
    static void showTopic(const QString &topic);
    // The window currently showing help, if any.
    static HelpWindow *instance();

    static bool hasTopic(const QString &topic);
    static QString topicResource(const QString &topic);

    QString topic() const { return m_topic; }
    QTextBrowser *browser() const { return m_browser; }

private:
    explicit HelpWindow(QWidget *parent);
    void setTopic(const QString &topic);

    QTextBrowser *m_browser;
    QString m_topic;
};
