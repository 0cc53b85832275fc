#pragma once

#include "preview/PreviewBuilder.h"

#include <QObject>
#include <QThread>

#include <optional>

// Builds preview pages on a thread of their own and writes them to their file, so that a
// big sheet's page never holds up an edit, an undo or a selection. Requests that arrive
// while a page is being built are folded into one: only the newest is built next, and only
// the page for the newest request is reported.
class PreviewWorker : public QObject
{
    Q_OBJECT
public:
    explicit PreviewWorker(QObject *parent = nullptr);
    ~PreviewWorker() override;

    void request(PreviewInput input);
    // Drops what is waiting and waits for the page being built; nothing more is reported.
    void stop();
    // True until the newest request's page is written and reported.
    bool busy() const { return m_running || m_pending.has_value(); }

signals:
    // The file holds the page (when build.ok), or build.error says why there is none.
    void built(const PreviewBuild &build, const QString &fileName, bool written);

private:
    void start(PreviewInput input);
    void finish(const PreviewBuild &build, const QString &fileName, bool written);

    QThread m_thread;
    QObject *m_context = nullptr;
    bool m_running = false;
    bool m_stopped = false;
    std::optional<PreviewInput> m_pending;
};
