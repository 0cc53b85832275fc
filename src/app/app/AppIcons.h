#pragma once

#include <QIcon>

// The window's glyphs, drawn in code so that the program ships no image files.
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
} // namespace AppIcons
