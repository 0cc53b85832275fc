/*
 * Shows either a text box with its tick or the label of a chosen set, and reports edits and
 * dismissal as signals. Changes made by the user emit filterEdited, while those made through
 * showLabel, reset and follow are blocked from doing so. Without that split, a filter shown in the
 * bar would come back as a new edit and replace itself.
 */
#include "app/search/SelectorFilterBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

SelectorFilterBar::SelectorFilterBar(QWidget *parent)
    : QWidget(parent),
      m_edit(new QLineEdit(this)),
      m_inProperties(new QCheckBox(tr("in properties"), this)),
      m_label(new QLabel(this)),
      m_close(new QToolButton(this))
{
    setObjectName(QStringLiteral("FilterBar"));
    // The box takes the list's width and never widens it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_edit->setObjectName(QStringLiteral("FilterEdit"));
    m_edit->setPlaceholderText(tr("Filter selectors (* for any text)"));
    m_edit->setClearButtonEnabled(true);
    m_inProperties->setObjectName(QStringLiteral("FilterInProperties"));
    m_inProperties->setToolTip(tr("Also keep rules whose property lines contain the text"));
    m_label->setObjectName(QStringLiteral("FilterLabel"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->hide();
    m_close->setObjectName(QStringLiteral("FilterClose"));
    m_close->setAutoRaise(true);
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_close->setToolTip(tr("Show all rules (Esc)"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->setSpacing(1);
    auto *top = new QHBoxLayout;
    top->setSpacing(1);
    top->addWidget(m_edit, 1);
    top->addWidget(m_label, 1);
    top->addWidget(m_close);
    layout->addLayout(top);
    layout->addWidget(m_inProperties);

    // Keys go to the focused child first, so Esc is caught there before the child handles it.
    m_edit->installEventFilter(this);
    m_inProperties->installEventFilter(this);
    connect(m_edit, &QLineEdit::textChanged, this, &SelectorFilterBar::filterEdited);
    connect(m_inProperties, &QCheckBox::toggled, this, &SelectorFilterBar::filterEdited);
    connect(m_close, &QToolButton::clicked, this, &SelectorFilterBar::dismissed);
}

QString SelectorFilterBar::text() const
{
    return m_edit->text();
}

bool SelectorFilterBar::searchesProperties() const
{
    return m_inProperties->isChecked();
}

// The label and the text box exclude each other; the tick is shown along with the box.
void SelectorFilterBar::showLabel(const QString &label)
{
    const bool labelled = !label.isEmpty();
    m_label->setText(label);
    m_label->setToolTip(label);
    m_label->setVisible(labelled);
    m_edit->setVisible(!labelled);
    m_inProperties->setVisible(!labelled);
    if (labelled) {
        // Clearing the box aloud would emit filterEdited, and the empty text would then be applied
        // in place of the set.
        const QSignalBlocker quiet(m_edit);
        m_edit->clear();
    }
}

void SelectorFilterBar::reset()
{
    const QSignalBlocker quietEdit(m_edit);
    const QSignalBlocker quietTick(m_inProperties);
    // Only the text is emptied; the tick keeps its state for the next filter.
    m_edit->clear();
    showLabel(QString());
}

void SelectorFilterBar::follow(const QString &text, const QString &label)
{
    // A label takes precedence over the text, and an unchanged one is not set again.
    if (!label.isEmpty()) {
        if (label != m_label->text())
            showLabel(label);
        return;
    }
    // The filter keeps the text without its outer spaces; the box keeps what was typed.
    if (m_edit->text().trimmed() != text) {
        // Reached only when the texts really differ: " a " typed for the filter "a" is left alone,
        // so the cursor and spaces stay put.
        const QSignalBlocker quiet(m_edit);
        m_edit->setText(text);
    }
}

bool SelectorFilterBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        emit dismissed();
        // The key is used up here, so neither the child nor the widgets above see it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Catches Esc when the focus is on a part without the event filter, such as the close button, and
// the key comes up to the bar unhandled.
void SelectorFilterBar::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        emit dismissed();
        return;
    }
    QWidget::keyPressEvent(event);
}
