/*
 * Declares a widget that holds one image and leaves the meaning of mouse events to whoever
 * connects to its signals.
 */
#pragma once

#include <QImage>
#include <QMouseEvent>
#include <QWidget>

// Shows a picture at 0,0 (transparent where the picture is) and reports the mouse.
class PictureView : public QWidget
{
    Q_OBJECT
public:
    explicit PictureView(QWidget *parent = nullptr);

    const QImage &image() const { return m_image; }
    void setImage(const QImage &image);

signals:
    // The event lives only while the handler runs: connect directly and don't keep the pointer.
    void mousePressed(QMouseEvent *event);
    void mouseMoved(QMouseEvent *event);
    void mouseReleased(QMouseEvent *event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_image;
};
