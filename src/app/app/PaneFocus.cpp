/*
 * Keeps an ordered list of panes and answers F6 and Shift+F6 by walking it until a pane offers a
 * control that can take the focus. A listener on the application's focus changes records the last
 * focused control of each pane, and target() prefers that one. Widgets are held through QPointer,
 * so one deleted meanwhile reads as null and is passed over.
 */
#include "app/app/PaneFocus.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

namespace {

bool canTakeFocus(const QWidget *widget)
{
    // A focus proxy counts even without a tab policy, since setFocus() is handed on to it.
    return widget && widget->isVisible() && widget->isEnabled()
        && ((widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy());
}

} // namespace

PaneFocus::PaneFocus(QWidget *window, const QList<Area> &panes)
    : QObject(window),
      m_next(new QAction(tr("Next Pane"), this)),
      m_previous(new QAction(tr("Previous Pane"), this))
{
    m_next->setObjectName(QStringLiteral("NextPane"));
    m_next->setShortcut(QKeySequence(Qt::Key_F6));
    m_previous->setObjectName(QStringLiteral("PreviousPane"));
    m_previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
    for (QAction *action : {m_next, m_previous}) {
        action->setShortcutContext(Qt::WindowShortcut);
        window->addAction(action);
    }
    connect(m_next, &QAction::triggered, this, &PaneFocus::focusNextPane);
    connect(m_previous, &QAction::triggered, this, &PaneFocus::focusPreviousPane);
    for (const Area &pane : panes) {
        m_panes.append({pane.area, pane.entry, nullptr});
        // A pane that can float as a window of its own takes the keys there too.
        if (pane.area->inherits("QDockWidget"))
            pane.area->addActions({m_next, m_previous});
    }
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // Focus that leaves for nothing or for a widget outside the panes gives -1, so the
        // remembered control survives.
        const int pane = paneOf(now);
        if (pane >= 0)
            m_panes[pane].last = now;
    });
}

void PaneFocus::focusNextPane()
{
    move(1);
}

void PaneFocus::focusPreviousPane()
{
    move(-1);
}

int PaneFocus::paneOf(const QWidget *widget) const
{
    // The first match wins, so of two nested panes the one listed earlier gets the widget.
    for (int i = 0; widget && i < m_panes.size(); ++i) {
        const QWidget *area = m_panes.at(i).area;
        if (area && (area == widget || area->isAncestorOf(widget)))
            return i;
    }
    return -1;
}

QWidget *PaneFocus::target(const Pane &pane) const
{
    if (!pane.area || !pane.area->isVisible())
        return nullptr;
    // The ancestor test drops a remembered control that has since been moved out of the pane.
    if (canTakeFocus(pane.last) && pane.area->isAncestorOf(pane.last))
        return pane.last;
    // A pane with an entry control stands or falls with it: if the entry is disabled, no other
    // control is tried.
    if (pane.entry)
        return canTakeFocus(pane.entry) ? pane.entry.data() : nullptr;
    // The pane's first control in the tab order; the chain goes round the whole window.
    for (QWidget *w = pane.area->nextInFocusChain(); w != pane.area; w = w->nextInFocusChain()) {
        if (pane.area->isAncestorOf(w) && canTakeFocus(w) && !w->focusProxy())
            return w;
    }
    return nullptr;
}

void PaneFocus::move(int step)
{
    const int count = int(m_panes.size());
    if (count == 0)
        return;
    int at = paneOf(QApplication::focusWidget());
    // Starts just outside the list, so that the first step lands on pane 0 going forward and on
    // the last pane going back.
    if (at < 0)
        at = step > 0 ? -1 : count;
    for (int tried = 0; tried < count; ++tried) {
        // Adding count keeps the remainder from going negative: with 3 panes, back from 0 gives (0
        // - 1 + 3) % 3 = 2.
        at = (at + step + count) % count;
        if (QWidget *widget = target(m_panes.at(at))) {
            widget->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
}
