#pragma once

#include <QColor>
#include <QWidget>

// A two-pixel outline with no fill, laid over a swatch; clicks pass through it.
class SelectionFrame : public QWidget
{
    Q_OBJECT
public:
    SelectionFrame(const QColor &color, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};
