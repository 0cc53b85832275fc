/*
 * Keeps a row of text panels sized to what they show and refreshes the caps-lock and clock panels
 * once a second. The constructor makes and places the labels, sizes the clock panel and fills in
 * the first values before it starts the timer. After that, resizes and font changes measure the
 * clock panel again through StatResize.
 */
#include "app/app/StatusPanels.h"

#include "core/util/CapsLockState.h"

#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QTimer>

namespace {
constexpr int ModifiedPanelWidth = 60;
constexpr int CapsPanelStartWidth = 38;
// Translated at each call, so a translator installed after program start is still honoured; a
// static constant would be fixed too early.
QString capsText() { return StatusPanels::tr(" CAPS "); }
} // namespace

StatusPanels::StatusPanels(QWidget *parent)
    : QStatusBar(parent), m_clock(new QTimer(this))
{
    setObjectName(QStringLiteral("Stat"));
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("StatPanel%1").arg(i));
        m_panels[i]->setFrameShape(i == 3 ? QFrame::NoFrame : QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
    }
    m_panels[1]->setText(tr("Modified"));
    m_panels[1]->setAlignment(Qt::AlignCenter);
    m_panels[1]->setFixedWidth(ModifiedPanelWidth);
    m_panels[2]->setFixedWidth(CapsPanelStartWidth);
    // The panel clips a long selector: its text must never widen the window.
    m_panels[0]->setMinimumWidth(0);
    m_panels[0]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    m_filterPanel = new QLabel(this);
    m_filterPanel->setObjectName(QStringLiteral("StatFilter"));
    m_filterPanel->setFrameShape(QFrame::Panel);
    m_filterPanel->setFrameShadow(QFrame::Sunken);
    m_filterPanel->hide();

    addWidget(m_panels[0], 1);
    addPermanentWidget(m_filterPanel);
    addPermanentWidget(m_panels[1]);
    addPermanentWidget(m_panels[2]);
    addPermanentWidget(m_panels[3]);
    setSizeGripEnabled(true);
    // Font height plus 6, but at least 19: a height of 12 gives 18 and so 19, a height of 16 gives
    // 22.
    setFixedHeight(qMax(19, fontMetrics().height() + 6));

    StatResize();
    updateClock();
    connect(m_clock, &QTimer::timeout, this, &StatusPanels::updateClock);
    m_clock->start(1000);
}

// The index must be 0 to 3, as for the two text methods below: it goes straight into the array.
QLabel *StatusPanels::panel(int index) const
{
    return m_panels[index];
}

QString StatusPanels::panelText(int index) const
{
    return m_panels[index]->text();
}

void StatusPanels::setPanelText(int index, const QString &text)
{
    m_panels[index]->setText(text);
}

void StatusPanels::setFilterText(const QString &text)
{
    m_filterPanel->setText(text);
    m_filterPanel->setVisible(!text.isEmpty());
}

QString StatusPanels::dateTimeText(const QDateTime &time)
{
    const QLocale locale;
    return locale.toString(time.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(time.time(), QLocale::LongFormat);
}

void StatusPanels::updateClock()
{
    // An unknown caps-lock state shows nothing rather than a guess.
    const bool caps = capsLockState() == CapsLock::On;
    m_panels[2]->setText(caps ? capsText() : QString());
    // The panel widens only when the text needs it: 40 pixels of text give 48, while 20 give 28
    // and the starting 38 stands. The width isn't set back when caps lock goes off, so the panels
    // beside it don't shift again.
    if (caps)
        m_panels[2]->setFixedWidth(qMax(CapsPanelStartWidth,
                                        m_panels[2]->fontMetrics().horizontalAdvance(capsText()) + 8));
    m_panels[3]->setText(dateTimeText(QDateTime::currentDateTime()));
}

void StatusPanels::StatResize()
{
    // The wider of two measures wins: a sample of 120 pixels gives 170, but a current time of 175
    // gives 183, which is then used.
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("20:20:20 20/20/2222")) + 50;
    // The long time format of some locales is longer than the sample.
    const int needed = fontMetrics().horizontalAdvance(dateTimeText(QDateTime::currentDateTime())) + 8;
    m_panels[3]->setFixedWidth(qMax(width, needed));
}

void StatusPanels::resizeEvent(QResizeEvent *event)
{
    QStatusBar::resizeEvent(event);
    StatResize();
}

void StatusPanels::changeEvent(QEvent *event)
{
    QStatusBar::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        StatResize();
}
