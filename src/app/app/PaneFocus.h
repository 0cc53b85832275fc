#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

// Moves the keyboard focus from pane to pane of a window: F6 to the next, Shift+F6 to the
// previous, round the end. Entering a pane puts the focus back on the control that had it
// there last, else on the pane's first control. Hidden panes, and panes whose controls are
// all disabled, are passed over.
class PaneFocus : public QObject
{
    Q_OBJECT
public:
    // A pane is the part of the window that holds it; entry is the control that takes the
    // focus first (by default the pane's first control in the tab order).
    struct Area
    {
        QWidget *area;
        QWidget *entry = nullptr;
    };
    // The panes in their order.
    PaneFocus(QWidget *window, const QList<Area> &panes);

public slots:
    void focusNextPane();
    void focusPreviousPane();

private:
    struct Pane
    {
        QPointer<QWidget> area;
        QPointer<QWidget> entry;
        QPointer<QWidget> last;
    };
    void move(int step);
    int paneOf(const QWidget *widget) const;
    QWidget *target(const Pane &pane) const;

    QList<Pane> m_panes;
    QAction *m_next;
    QAction *m_previous;
};
