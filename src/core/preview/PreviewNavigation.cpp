/*
 * Judges an address the browser wants to follow and returns a verdict without acting on it. The
 * tests run in order and the first match decides, so the temporary page is allowed before the
 * style sheet test is reached.
 */
#include "core/preview/PreviewNavigation.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool isPreviewPage(const QUrl &target, const QString &tempFileName)
{
    if (!target.isLocalFile() || tempFileName.isEmpty())
        return false;
    // toLocalFile leaves out the fragment, so a jump to "#x" inside the page still compares equal.
    const QString path = QDir::cleanPath(target.toLocalFile());
    const QString temp = QDir::cleanPath(QDir::fromNativeSeparators(tempFileName));
    return path == temp;
}

} // namespace

NavigationVerdict Web1BeforeNavigate2(const QUrl &target, const QString &tempFileName)
{
    using Action = NavigationVerdict::Action;
    if (target.toString(QUrl::FullyEncoded).contains(QLatin1String("cssdummy.htm")))
        return {Action::Cancel, QString()};
    if (isPreviewPage(target, tempFileName))
        return {Action::Allow, QString()};
    // Only a sheet on this machine can be opened; a remote one is refused like any page.
    if (target.isLocalFile() && target.path().toLower().endsWith(QLatin1String(".css")))
        return {Action::CancelAndOpenSheet, QDir::toNativeSeparators(target.toLocalFile())};
    return {Action::Cancel, QString()};
}
