#pragma once

#include "core/color/Color.h"

#include <QWidget>

// A patch of one colour; basic swatches switch between a sunken and a flat look.
class ColorSwatch : public QWidget
{
    Q_OBJECT
public:
    enum class Look { Plain, Sunken, Flat, Outlined };

    explicit ColorSwatch(QWidget *parent = nullptr, Look look = Look::Plain);

    Color color() const { return m_color; }
    void setColor(Color color);
    Look look() const { return m_look; }
    void setLook(Look look);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Color m_color = 0;
    Look m_look;
    bool m_pressed = false;
};
