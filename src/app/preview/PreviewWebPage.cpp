/*
 * Checks each navigation the page is asked about against its own file name, and turns a refused
 * style sheet link into a signal.
 */
#include "app/preview/PreviewWebPage.h"

#include "core/preview/PreviewNavigation.h"

#include <QTimer>

PreviewWebPage::PreviewWebPage(QObject *parent) : QWebEnginePage(parent) {}

bool PreviewWebPage::acceptNavigationRequest(const QUrl &url, NavigationType, bool)
{
    const NavigationVerdict verdict = Web1BeforeNavigate2(url, m_tempFileName);
    if (verdict.action == NavigationVerdict::Action::CancelAndOpenSheet) {
        // Opening asks questions in dialogs: not from inside the browser's callback.
        const QString fileName = verdict.sheetFileName;
        QTimer::singleShot(0, this, [this, fileName] { emit openSheetRequested(fileName); });
    }
    // CancelAndOpenSheet is refused too; the sheet opens later through the signal.
    return verdict.action == NavigationVerdict::Action::Allow;
}
