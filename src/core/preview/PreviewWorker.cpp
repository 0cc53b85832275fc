#include "preview/PreviewWorker.h"

#include "preview/PreviewFile.h"

PreviewWorker::PreviewWorker(QObject *parent) : QObject(parent)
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

void PreviewWorker::request(PreviewInput input)
{
    if (m_stopped)
        return;
    if (m_running) {
        m_pending = std::move(input);
        return;
    }
    start(std::move(input));
}

void PreviewWorker::start(PreviewInput input)
{
    m_running = true;
    QMetaObject::invokeMethod(m_context, [this, input = std::move(input)] {
        const PreviewBuild build = buildPreview(input);
        const bool written = build.ok && PreviewFile::savePage(input.tempFileName, build.bytes);
        // Back on the owner's thread; dropped if the owner is gone by then.
        QMetaObject::invokeMethod(this, [this, build, file = input.tempFileName, written] {
            finish(build, file, written);
        }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

void PreviewWorker::finish(const PreviewBuild &build, const QString &fileName, bool written)
{
    m_running = false;
    if (m_stopped)
        return;
    if (m_pending) {
        // A newer page is wanted: this one is already out of date.
        PreviewInput next = std::move(*m_pending);
        m_pending.reset();
        start(std::move(next));
        return;
    }
    emit built(build, fileName, written);
}

void PreviewWorker::stop()
{
    m_stopped = true;
    m_pending.reset();
    if (m_thread.isRunning()) {
        m_thread.quit();
        m_thread.wait();
    }
    m_running = false;
}
