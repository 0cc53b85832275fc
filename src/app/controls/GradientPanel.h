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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_gradient = true;
};
