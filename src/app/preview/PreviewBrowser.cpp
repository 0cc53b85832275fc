#include "app/preview/PreviewBrowser.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

PreviewBrowser::Factory linkedFactory = nullptr;

// The installed module, and, for a program run from its build folder, the one built there:
// that folder is only searched when the program itself lives in it.
QStringList moduleCandidates()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    QStringList candidates{QDir(programDir).filePath(QStringLiteral(VELMARA_BROWSER_INSTALLED))};
    const QString buildRoot = QDir::cleanPath(QStringLiteral(VELMARA_BUILD_ROOT));
    const QString cleanProgramDir = QDir::cleanPath(programDir);
    if (cleanProgramDir == buildRoot || cleanProgramDir.startsWith(buildRoot + QLatin1Char('/')))
        candidates << QStringLiteral(VELMARA_BROWSER_BUILT);
    return candidates;
}

} // namespace

void PreviewBrowser::setFactory(Factory factory)
{
    linkedFactory = factory;
}

PreviewBrowser *PreviewBrowser::create(QString *error)
{
    if (linkedFactory)
        return linkedFactory();
    QStringList reasons;
    for (const QString &path : moduleCandidates()) {
        QLibrary module(path);
        if (!module.load()) {
            reasons << module.errorString();
            continue;
        }
        if (const auto factory = reinterpret_cast<Factory>(module.resolve(VELMARA_PREVIEW_BROWSER_ENTRY))) {
            linkedFactory = factory; // the module stays loaded for the rest of the run
            return factory();
        }
        reasons << module.errorString();
    }
    if (error)
        *error = reasons.join(QLatin1Char('\n'));
    return nullptr;
}
