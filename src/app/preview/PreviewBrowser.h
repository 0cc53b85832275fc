#pragma once

#include "core/preview/PreviewShortcuts.h"

#include <QString>

#include <functional>

class QMenu;
class QWidget;
struct PreviewBuild;

// What the main window asks of the preview's browser. The browser engine is large: the
// program loads it from a module of its own once the window is on screen, so that the
// window does not wait for it.
class PreviewBrowser
{
public:
    virtual ~PreviewBrowser() = default;

    // The view to put in the pane; it is the browser itself, and owns it.
    virtual QWidget *widget() = 0;

    virtual void setTempFileName(const QString &fileName) = 0;
    // The menu shown on a right click (the preview menu of the main window).
    virtual void setPreviewMenu(QMenu *menu) = 0;
    virtual QMenu *previewMenu() const = 0;
    // Shows what the preview worker built and wrote to fileName.
    virtual void showBuiltPage(const PreviewBuild &build, const QString &fileName) = 0;
    // Runs the current sample's animations again from their start.
    virtual void replayAnimations() = 0;
    // Nothing asked for is still on its way.
    virtual bool settled() const = 0;

    // A link to a style sheet clicked in the preview, and a key of the editor's own
    // pressed while the preview had the focus.
    virtual void setRequestHandlers(std::function<void(const QString &)> openSheet,
                                    std::function<void(PreviewShortcut)> shortcut) = 0;

    using Factory = PreviewBrowser *(*)();
    // Where browsers come from: a factory linked into the program (tests), or else the
    // module found beside the program. Null, with the reason, when neither is there.
    static void setFactory(Factory factory);
    static PreviewBrowser *create(QString *error);
};

// The module's one entry point.
#define VELMARA_PREVIEW_BROWSER_ENTRY "velmaraCreatePreviewBrowser"
