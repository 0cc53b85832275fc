#pragma once

#include <QString>

#include <functional>

class QWidget;

// Where the value editors send F1 and their Help buttons; the help window installs itself here.
namespace EditorHelp {
using Handler = std::function<void(QWidget *dialog, const QString &topic)>;
void setHandler(Handler handler);
void show(QWidget *dialog, const QString &topic);
} // namespace EditorHelp
