#pragma once

#include <QWebEngineUrlRequestInterceptor>

class QWebEngineProfile;

// Refuses every request that would leave this machine while Work Offline is on.
class OfflineRequestFilter : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

    // Puts the filter on the profile (once); the profile keeps it for its lifetime.
    static void install(QWebEngineProfile *profile);
};
