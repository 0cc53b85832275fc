#include "editors/EditorHelp.h"

namespace {
EditorHelp::Handler &handler()
{
    static EditorHelp::Handler instance;
    return instance;
}
} // namespace

void EditorHelp::setHandler(Handler h)
{
    handler() = std::move(h);
}

void EditorHelp::show(QWidget *dialog, const QString &topic)
{
    if (handler())
        handler()(dialog, topic);
}
