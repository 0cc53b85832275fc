#pragma once

#include "core/util/RecentItems.h"

#include <QSettings>

// The pages chosen for the web page preview, stored in the group "PreviewHistory".
// Loading appends what is stored, whatever the history option.
class PreviewHistory : public RecentItems
{
public:
    static const QString GroupName; // "PreviewHistory"

    PreviewHistory() : RecentItems(GroupName) {}

    static QString captionFor(const QString &path) { return captionForPath(path); }
    static QString pathOf(const QString &caption) { return pathForCaption(caption); }

    void load(QSettings &store) { RecentItems::load(store, Loading::Append); }
    static void clearStored(QSettings &store) { PreviewHistory().RecentItems::clearStored(store); }
};
