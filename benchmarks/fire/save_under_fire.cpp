// Saves one sheet over and over, as the window's Save does, so that a script can kill it
// at any moment and check the file. Each save changes the first rule's colour to the other
// of two values. Before the first save it writes both possible files' bytes beside the
// sheet (FILE.a, FILE.b) unless they are there, and prints "saving" before and "saved" after each save.
// Run: save_under_fire FILE [SAVES]   (SAVES: stop after that many; default: never)
#include "core/session/DocumentSession.h"
#include "core/sheet/DocumentSave.h"
#include "core/sheet/StyleDocument.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

const Layout SaveLayout = Layout::SingleLine;

QByteArray bytesWith(StyleDocument &document, const QString &colour)
{
    document.SetPropertyValue(QStringLiteral("color: "), colour);
    return styleSheetFileBytes(document.committedSheet(), SaveLayout, EmptyRules::Keep,
                               document.encoding());
}

// Written once: a kill while they are written must not leave a wrong expectation.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    if (QFile::exists(path))
        return true;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: save_under_fire FILE [SAVES]\n");
        return 2;
    }
    const QString path = args.at(1);
    const long limit = args.size() > 2 ? args.at(2).toLong() : -1;
    StyleDocument document;
    DocumentSession session(document);
    if (!session.openFile(path).opened() || document.ruleCount() == 0) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    document.setCurrentRule(0);
    const QString colours[] = {QStringLiteral("#123456"), QStringLiteral("#654321")};
    if (!writeAll(path + QStringLiteral(".a"), bytesWith(document, colours[0]))
        || !writeAll(path + QStringLiteral(".b"), bytesWith(document, colours[1]))) {
        std::fprintf(stderr, "cannot write the expected files\n");
        return 1;
    }
    for (long i = 0; limit < 0 || i < limit; ++i) {
        document.SetPropertyValue(QStringLiteral("color: "), colours[i % 2]);
        std::printf("saving\n");
        std::fflush(stdout);
        QString error;
        if (!SaveStyleDocument(document, path, SaveLayout, EmptyRules::Keep, SaveKind::Save, &error)) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("saved\n");
        std::fflush(stdout);
    }
    return 0;
}
