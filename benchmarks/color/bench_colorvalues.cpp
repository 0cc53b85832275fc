// Cost of opening the advanced colour dialog on a property value and closing it again
// (target under 20 ms), and of one drag update with the alpha controls and the contrast
// panel shown (target under 4 ms).
// Run: QT_QPA_PLATFORM=offscreen ./bench_colorvalues [iterations]
#include "app/color/TColorForm.h"
#include "app/editors/ColorChooser.h"
#include "app/editors/ValueEditorDispatcher.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>

namespace {

// The button is derived from the type, as a move has none of its own. The caller passes the state
// after the event: left for press and move, none for release.
void mouse(QWidget *widget, const QPoint &pos, QEvent::Type type, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Milliseconds from the edit's start until the dialog has closed with OK.
double openAndClose(ValueEditorDispatcher &dispatcher, int iterations)
{
    // Three kinds of value taken in turn, so that no single one decides the mean: with 200
    // iterations they are opened 67, 67 and 66 times.
    const QStringList lines = {QStringLiteral("color: rgba(12, 34, 56, .5) !important"),
                               QStringLiteral("color: hsl(210 50% 40%)"), QStringLiteral("color: var(--x)")};
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < iterations; ++i) {
        // The dispatcher call below does not return while its modal dialog is open, so the OK has
        // to be queued before it. The zero timer fires once the dialog's own event loop runs. The
        // cast passes over anything that is not a dialog.
        QTimer::singleShot(0, [] {
            if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                modal->accept();
        });
        dispatcher.DispatchLineEditor(QStringLiteral("Color..."), lines.at(i % lines.size()),
                                      QStringLiteral("color"), QString());
    }
    return double(timer.nsecsElapsed()) / 1e6 / iterations;
}

// Microseconds per matrix drag update, painting included.
double dragWithPanel(TColorForm &form, int iterations)
{
    // Set before the form is shown, so that the layout with both in place is done before the
    // timing starts.
    form.setAlpha(0.5, true);
    form.setContrastAgainst(rgbColor(250, 250, 240));
    form.show();
    QApplication::processEvents();
    QWidget *image = form.findChild<QWidget *>(QStringLiteral("Image1"));
    mouse(image, QPoint(10, 10), QEvent::MouseButtonPress, Qt::LeftButton);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < iterations; ++i) {
        // At the default 200 iterations main asks for 2000 moves; this walk repeats a point only
        // after 4675, so each one picks a new place.
        mouse(image, QPoint((i * 7) % 175, (i * 13) % 187), QEvent::MouseMove, Qt::LeftButton);
        QApplication::processEvents();
    }
    const double perUpdate = double(timer.nsecsElapsed()) / 1000.0 / iterations;
    // Ends the drag before the form is hidden, so that it is not left with a button held.
    mouse(image, QPoint(10, 10), QEvent::MouseButtonRelease, Qt::NoButton);
    form.hide();
    return perUpdate;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int iterations = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200;
    // Used by the drag case alone; the opening case goes through the dispatcher.
    TColorForm form;
    QWidget parent;
    ColorChooser colors;
    // Answers the setting from code, so the choice of dialog does not depend on stored
    // preferences.
    colors.setAdvancedSetting([] { return true; });
    ValueEditorDispatcher::Environment environment;
    // White for whatever is asked, so each opening has a colour to measure contrast against.
    environment.contrastAgainst = [](const QString &) { return std::optional<quint32>(rgbColor(255, 255, 255)); };
    // Declared after the parent and the chooser whose addresses it receives, so it is destroyed
    // before them.
    ValueEditorDispatcher dispatcher(&parent, &colors, environment);

    openAndClose(dispatcher, 5); // warm-up
    std::printf("iterations per case: %d\n", iterations);
    std::printf("open on a value and close:     %8.2f ms/edit   (target < 20 ms)\n",
                openAndClose(dispatcher, iterations));
    std::printf("drag update with contrast:     %8.1f us/update (target < 4000 us)\n",
                dragWithPanel(form, iterations * 10));
    return 0;
}
