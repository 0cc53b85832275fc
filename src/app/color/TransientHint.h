#pragma once

#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <QWidget>

// A tooltip-coloured note beside the mouse that goes away after a while or as
// soon as the mouse moves away.
class TransientHint : public QWidget
{
    Q_OBJECT
public:
    static constexpr int LifetimeMs = 3500;
    static constexpr int MouseSlack = 3;

    explicit TransientHint(QWidget *parent = nullptr);

    // Lays the text out (cut and sized as the rules say) and shows it at the mouse.
    void showText(const QString &text);
    QString text() const { return m_text; }
    int lineCount() const { return m_lineCount; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void watchMouse();

    QString m_text;
    QStringList m_lines;
    int m_lineCount = 0;
    QPoint m_origin;
    QTimer m_lifetime;
    QTimer m_mouseWatch;
};
