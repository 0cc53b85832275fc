#pragma once

#include <QCheckBox>

// A check box that tells when the mouse enters and leaves it.
class HoverCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

signals:
    void mouseEntered();
    void mouseLeft();

protected:
    void enterEvent(QEnterEvent *event) override
    {
        QCheckBox::enterEvent(event);
        emit mouseEntered();
    }
    void leaveEvent(QEvent *event) override
    {
        QCheckBox::leaveEvent(event);
        emit mouseLeft();
    }
};
