// The preview's browser is loaded after the application object. Where the display offers
// OpenGL, the tests' browser draws through it, as the program does when asked to, and
// that needs a context shared from the start: every widget test sets it up before its
// application object, here. Without OpenGL (the offscreen platform) it draws in software.
#include <QCoreApplication>

namespace {
const bool sharedContext = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();
} // namespace
