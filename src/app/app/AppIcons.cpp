#include "app/app/AppIcons.h"

namespace AppIcons {

namespace {

QIcon own(const char *file)
{
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(file)));
}

// The theme's icon of that name, or ours when the theme has none.
QIcon themed(const char *name, const char *file)
{
    return QIcon::fromTheme(QLatin1String(name), own(file));
}

} // namespace

// Items of the lists and commands with no fitting freedesktop name use our own drawing,
// so that the program looks the same on every desktop there.
QIcon selector() { return own("selector"); }
QIcon verbatim() { return own("verbatim"); }
QIcon newDocument() { return themed("document-new", "new-document"); }
QIcon open() { return themed("document-open", "open"); }
QIcon save() { return themed("document-save", "save"); }
QIcon history() { return themed("document-open-recent", "history"); }
QIcon newSelector() { return own("new-selector"); }
QIcon newProperty() { return themed("list-add", "new-property"); }
QIcon editProperty() { return own("edit-property"); }
QIcon deleteProperty() { return themed("edit-delete", "delete-property"); }
QIcon preview() { return own("preview"); }
QIcon validate() { return own("validate"); }
QIcon offline() { return themed("network-offline", "offline"); }
QIcon undo() { return themed("edit-undo", "undo"); }
QIcon redo() { return themed("edit-redo", "redo"); }
QIcon application() { return themed("example.ostrand.Velmara", "application"); }

QIcon forCommand(const QByteArray &handler)
{
    static const struct
    {
        const char *handler;
        QIcon (*icon)();
    } rows[] = {
        {"New1Click", newDocument},
        {"Open1Click", open},
        {"Save1Click", save},
        {"Undo1Click", undo},
        {"Redo1Click", redo},
        {"NewSelector1Click", newSelector},
        {"NewProperty1Click", newProperty},
        {"BoxDblClick", editProperty},
        {"DeleteProperty1Click", deleteProperty},
        {"ValidateStyleSheet1Click", validate},
    };
    for (const auto &row : rows) {
        if (handler == row.handler)
            return row.icon();
    }
    return QIcon();
}

} // namespace AppIcons
