/*
 * Blocks web engine requests for addresses that are not local while Work Offline is on.
 */
#include "app/preview/OfflineRequestFilter.h"

#include "core/preview/WorkOffline.h"

#include <QWebEngineProfile>

void OfflineRequestFilter::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (IsWorkingOffline() && !isLocalAddress(info.requestUrl()))
        info.block(true);
}

void OfflineRequestFilter::install(QWebEngineProfile *profile)
{
    // The filter is the profile's child, so finding one means it is installed.
    if (profile->findChild<OfflineRequestFilter *>())
        return;
    profile->setUrlRequestInterceptor(new OfflineRequestFilter(profile));
}
