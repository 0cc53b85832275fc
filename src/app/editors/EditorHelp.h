#pragma once

#include <QString>

#include <functional>

class QDialog;
class QDialogButtonBox;
class QPushButton;
class QWidget;

// Where the value editors send F1 and their Help buttons; the help window installs itself here.
namespace EditorHelp {
using Handler = std::function<void(QWidget *dialog, const QString &topic)>;
void setHandler(Handler handler);
void show(QWidget *dialog, const QString &topic);
// Gives a dialog with a standard button box a Help button and F1, both showing the topic.
QPushButton *addHelpButton(QDialog *dialog, QDialogButtonBox *buttons, const QString &topic);
} // namespace EditorHelp
