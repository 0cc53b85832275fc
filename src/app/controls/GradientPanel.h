#pragma once

#include <QWidget>

// A panel painted with a light vertical gradient; with the gradient off it shows the
// plain window background.
class GradientPanel : public QWidget
{
    Q_OBJECT
public:
    explicit GradientPanel(QWidget *parent = nullptr);

    bool gradient() const { return m_gradient; }
    void setGradient(bool on);
    // A left-to-right gradient between two fixed colours instead of the light vertical one;
    // an invalid from colour stands for the palette's button face.
    void setHorizontalColors(const QColor &from, const QColor &to);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_gradient = true;
    bool m_horizontal = false;
    QColor m_from;
    QColor m_to;
};
