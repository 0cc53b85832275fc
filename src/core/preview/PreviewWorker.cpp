#include "core/preview/PreviewWorker.h"

#include "core/preview/PreviewFile.h"

PreviewWorker::PreviewWorker(InputSource source, QObject *parent)
    : QObject(parent), m_source(std::move(source))
{
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    m_thread.setObjectName(QStringLiteral("preview"));
    m_thread.start(QThread::LowPriority);
}

PreviewWorker::~PreviewWorker()
{
    stop();
}

void PreviewWorker::refresh()
{
    if (m_stopped)
        return;
    if (m_running) {
        m_again = true;
        return;
    }
    start();
}

void PreviewWorker::start()
{
    std::optional<PreviewInput> input = m_source();
    if (!input)
        return;
    m_running = true;
    // The input, and with it the shared sheet, is let go on the worker's thread.
    QMetaObject::invokeMethod(m_context, [this, input = std::move(*input)]() mutable {
        // The worker takes its own copy of the rule list at once, so the next edit finds
        // the document's list unshared and does not have to copy it on the event loop.
        input.sheet.rules.detach();
        const QString file = input.tempFileName;
        const PreviewBuild build = m_cache.build(std::move(input));
        const bool written = build.ok && PreviewFile::savePage(file, build.bytes);
        // Back on the owner's thread; dropped if the owner is gone by then.
        QMetaObject::invokeMethod(this, [this, build, file, written] {
            finish(build, file, written);
        }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

void PreviewWorker::finish(const PreviewBuild &build, const QString &fileName, bool written)
{
    m_running = false;
    if (m_stopped)
        return;
    if (m_again) {
        // The document changed while this page was built: it is already out of date.
        m_again = false;
        start();
        if (m_running)
            return;
    }
    emit built(build, fileName, written);
}

void PreviewWorker::stop()
{
    m_stopped = true;
    m_again = false;
    if (m_thread.isRunning()) {
        m_thread.quit();
        m_thread.wait();
    }
    m_running = false;
}
