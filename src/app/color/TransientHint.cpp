/*
 * Shows a short note beside the mouse without taking the focus. showText shapes and measures the
 * text, remembers the cursor position and starts two timers: one hides the note after its
 * lifetime, the other polls the cursor and hides it once it has moved more than MouseSlack pixels
 * on either axis. Painting relies on the same font metrics that sized the window.
 */
#include "app/color/TransientHint.h"

#include "core/color/ColorDialogRules.h"

#include <QCursor>
#include <QPainter>

#include <algorithm>

TransientHint::TransientHint(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_lifetime.setSingleShot(true);
    m_lifetime.setInterval(LifetimeMs);
    connect(&m_lifetime, &QTimer::timeout, this, &QWidget::hide);
    // Polling instead of a local message loop: the dialog stays responsive meanwhile.
    m_mouseWatch.setInterval(30);
    connect(&m_mouseWatch, &QTimer::timeout, this, &TransientHint::watchMouse);
}

void TransientHint::showText(const QString &text)
{
    const ColorDialogRules::TransientHintText shaped = ColorDialogRules::shapeTransientHint(text);
    m_text = shaped.text;
    m_lines = shaped.lines;
    m_lineCount = shaped.lineCount;

    const QFontMetrics metrics(font());
    int widest = 0;
    for (const QString &line : std::as_const(m_lines))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // Four pixels of margin left and right, one above and below: three lines of 14 pixels give a
    // height of 44.
    resize(widest + 8, m_lineCount * metrics.height() + 2);

    m_origin = QCursor::pos();
    move(m_origin + QPoint(8, 0));
    show();
    raise();
    update();
    // Starting a running timer restarts it, so a new text gets the full lifetime.
    m_lifetime.start();
    m_mouseWatch.start();
}

void TransientHint::watchMouse()
{
    // The lifetime timer only hides the note; the polling ends here, on the next tick.
    if (!isVisible()) {
        m_mouseWatch.stop();
        return;
    }
    const QPoint moved = QCursor::pos() - m_origin;
    if (std::abs(moved.x()) > MouseSlack || std::abs(moved.y()) > MouseSlack) {
        m_mouseWatch.stop();
        m_lifetime.stop();
        hide();
    }
}

void TransientHint::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    painter.setPen(palette().color(QPalette::ToolTipText));
    // drawRect reaches one pixel past the given size, hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QFontMetrics metrics(font());
    int y = 1;
    for (const QString &line : std::as_const(m_lines)) {
        painter.drawText(QRect(4, y, width() - 4, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         line);
        y += metrics.height();
    }
}
