#pragma once

#include <QIcon>

// The window's icons: the desktop's icon theme where a freedesktop name fits, else the
// program's own SVG drawings (":/icons/"), which stay sharp at any scale.
namespace AppIcons {
QIcon selector();
QIcon verbatim();
QIcon newDocument();
QIcon open();
QIcon save();
QIcon history();
QIcon newSelector();
QIcon newProperty();
QIcon editProperty();
QIcon deleteProperty();
QIcon preview();
QIcon validate();
QIcon offline();
QIcon undo();
QIcon redo();
QIcon application();

// The icon of a menu command, by its handler's name ("Save1Click"); null when it has none.
QIcon forCommand(const QByteArray &handler);
} // namespace AppIcons
