#pragma once

#include "core/preview/PreviewBuilder.h"

#include <QObject>
#include <QThread>

#include <functional>
#include <optional>

// Builds preview pages on a thread of their own and writes them to their file, so that a
// big sheet's page never holds up an edit, an undo or a selection. Refreshes asked for
// while a page is being built are folded into one, built from the document as it is when
// that page is done; only the newest page is reported.
class PreviewWorker : public QObject
{
    Q_OBJECT
public:
    // Takes what to build from the document, on the owner's thread; nothing when no page
    // is wanted (a hidden pane).
    using InputSource = std::function<std::optional<PreviewInput>()>;

    explicit PreviewWorker(InputSource source, QObject *parent = nullptr);
    ~PreviewWorker() override;

    void refresh();
    // Forgets what is asked for and waits for the page being built; nothing more is reported.
    void stop();
    // True until the newest page asked for is written and reported.
    bool busy() const { return m_running; }

signals:
    // The file holds the page (when build.ok and written), or build.error says why not.
    void built(const PreviewBuild &build, const QString &fileName, bool written);

private:
    void start();
    void finish(const PreviewBuild &build, const QString &fileName, bool written);

    InputSource m_source;
    // Used on the worker's thread alone, by one build at a time.
    PreviewPageCache m_cache;
    QThread m_thread;
    QObject *m_context = nullptr;
    bool m_running = false;
    bool m_again = false;
    bool m_stopped = false;
};
