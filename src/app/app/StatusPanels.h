#pragma once

#include <QStatusBar>

class QLabel;
class QTimer;

// The window's status bar: panel 0 (the current selector) takes what panels 1 to 3
// (modified mark, caps lock, date and time) leave.
class StatusPanels : public QStatusBar
{
    Q_OBJECT
public:
    explicit StatusPanels(QWidget *parent = nullptr);

    QLabel *panel(int index) const;
    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);

    // "N of M rules" while the selector list is filtered; hidden when empty.
    QLabel *filterPanel() const { return m_filterPanel; }
    void setFilterText(const QString &text);

    // Brings the caps-lock and the date/time panels up to date.
    void updateClock();
    // The width of the date and time panel follows the bar's font.
    void StatResize();

    static QString dateTimeText(const QDateTime &time);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QLabel *m_panels[4];
    QLabel *m_filterPanel;
    QTimer *m_clock;
};
