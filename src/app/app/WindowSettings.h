#pragma once

#include <QObject>

class QAction;
class QMainWindow;
class QSplitter;
class QWidget;
class SettingsKeeper;
struct Settings;

// The main window's choices that the settings keep: its placement, the splitters and the
// preview pane. Places the window as they say, reads them back before each store, and has
// the keeper store them a moment after one changes, or after a dialog or another window of
// the program (which may change settings of their own) closes.
class WindowSettings : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        QMainWindow *window = nullptr;
        QSplitter *selectorSplitter = nullptr;
        QWidget *selectorList = nullptr;
        QWidget *previewFrame = nullptr;
        QAction *previewPane = nullptr;
    };

    WindowSettings(const Parts &parts, SettingsKeeper &keeper);

    // The stored placement and the selector list's width.
    void apply(const Settings &settings);
    // What the window shows now; a window not shown leaves its placement alone.
    void capture(Settings &settings) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Parts m_parts;
    SettingsKeeper &m_keeper;
};
