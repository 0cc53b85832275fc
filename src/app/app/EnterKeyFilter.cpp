/*
 * Installs itself on the list and turns an unmodified Return or Enter press into entered().
 */
#include "app/app/EnterKeyFilter.h"

#include <QAbstractItemView>
#include <QKeyEvent>

EnterKeyFilter::EnterKeyFilter(QAbstractItemView *view) : QObject(view), m_view(view)
{
    view->installEventFilter(this);
}

bool EnterKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The number pad's Enter carries KeypadModifier, so that bit is masked out; Ctrl, Shift or
        // Alt still let the key through.
        const Qt::KeyboardModifiers plain = key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
        if (enter && plain == Qt::NoModifier && m_view->currentIndex().isValid()) {
            emit entered();
            // Returning true consumes the key, so the view never sees it.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
