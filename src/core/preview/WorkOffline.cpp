#include "core/preview/WorkOffline.h"

#include <QUrl>

#include <atomic>

namespace {
// Read by the browser's request filter, which may run on another thread.
std::atomic<bool> offlineState{false};
} // namespace

bool IsWorkingOffline()
{
    return offlineState.load();
}

void SetWorkOffline(bool offline)
{
    offlineState.store(offline);
}

bool isLocalAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // A file address naming a host is a network share.
    if (scheme == QLatin1String("file"))
        return url.host().isEmpty() || url.host() == QLatin1String("localhost");
    return scheme == QLatin1String("data")
        || scheme == QLatin1String("qrc") || scheme == QLatin1String("blob")
        || scheme == QLatin1String("about");
}
