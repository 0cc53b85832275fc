// Cost of one dialog update while dragging on the matrix and on the luminosity
// slider: every view refreshed and the bar redrawn, with and without painting.
// Run: QT_QPA_PLATFORM=offscreen ./bench_colorform [iterations]
#include "app/color/TColorForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTextStream>

#include <cstdio>

namespace {

// sendEvent runs the widget's handler before it returns, so the update falls inside the caller's
// timing. A move names no button of its own; the held left button is in the button state.
void drag(QWidget *widget, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Serves press and release. The button state is the one after the event: left held after a press,
// none after a release.
void press(QWidget *widget, const QPoint &pos, QEvent::Type type)
{
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// With No, the loop never runs between moves and repaints stay queued; with Yes, each move is
// followed by its painting.
enum class Paint { No, Yes };

// Microseconds per update.
double matrixDrag(TColorForm &form, int iterations, Paint paint)
{
    QWidget *image = form.findChild<QWidget *>(QStringLiteral("Image1"));
    // The press that begins the drag and the release that ends it stay outside the timed span.
    press(image, QPoint(10, 10), QEvent::MouseButtonPress);
    QElapsedTimer timer;
    timer.start();
    // x steps through 25 multiples of 7 and y through all 187 rows, so a point comes back only
    // after 25 * 187 = 4675 moves.
    for (int i = 0; i < iterations; ++i) {
        // A walk that changes the colour at every step.
        drag(image, QPoint((i * 7) % 175, (i * 13) % 187));
        if (paint == Paint::Yes)
            QApplication::processEvents();
    }
    const double perUpdate = double(timer.nsecsElapsed()) / 1000.0 / iterations;
    press(image, QPoint(10, 10), QEvent::MouseButtonRelease);
    return perUpdate;
}

double sliderDrag(TColorForm &form, int iterations, Paint paint)
{
    // A fixed starting colour, so the figures do not depend on where the matrix drag ended.
    form.SelectColor(0x2080C0);
    QWidget *pointer = form.findChild<QWidget *>(QStringLiteral("Pointer"));
    press(pointer, QPoint(20, 4), QEvent::MouseButtonPress);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < iterations; ++i) {
        // Tops from 3 to 185 in large jumps: 3, 40, 77, 114, 151, then 5. As 37 and 183 share no
        // factor, all 183 positions come up before one repeats.
        const int top = 3 + (i * 37) % 183;
        // Mouse positions are relative to the pointer widget, so its current y is subtracted: for
        // a top of 77 with the pointer at 40, the event is at 37. It is read anew at each step
        // because the drag moves the widget.
        drag(pointer, QPoint(20, top - pointer->y()));
        if (paint == Paint::Yes)
            QApplication::processEvents();
    }
    const double perUpdate = double(timer.nsecsElapsed()) / 1000.0 / iterations;
    press(pointer, QPoint(20, 4), QEvent::MouseButtonRelease);
    return perUpdate;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int iterations = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    TColorForm form;
    form.show();
    QApplication::processEvents();

    // Warm-up.
    matrixDrag(form, 200, Paint::Yes);

    std::printf("iterations per case: %d\n", iterations);
    std::printf("matrix drag, update only:       %8.1f us/update\n",
                matrixDrag(form, iterations, Paint::No));
    // Repaints still queued by the case before are handled in this one's first step and averaged
    // over its iterations.
    std::printf("matrix drag, update + painting: %8.1f us/update\n",
                matrixDrag(form, iterations, Paint::Yes));
    std::printf("slider drag, update only:       %8.1f us/update\n",
                sliderDrag(form, iterations, Paint::No));
    std::printf("slider drag, update + painting: %8.1f us/update\n",
                sliderDrag(form, iterations, Paint::Yes));
    return 0;
}
