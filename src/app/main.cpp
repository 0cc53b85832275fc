#include "color/TColorForm.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Ostrand Velmara"));
    // One colour dialog for the whole run, made after the main window.
    TColorForm colorForm(&window);
    window.show();
    return app.exec();
}
