// The preview's browser is loaded after the application object. In the tests it draws
// through OpenGL, as it did while linked in, and that needs a context shared from the
// start: every widget test sets it up before its application object, here.
#include <QCoreApplication>

namespace {
const bool sharedContext = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();
} // namespace
