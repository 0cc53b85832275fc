#pragma once

#include "core/util/RecentItems.h"

// The recent-files history, stored in the group "History". Both history menus are drawn
// from this one list, so they cannot drift apart.
class RecentFileList : public RecentItems
{
public:
    static const QString GroupName; // "History"

    RecentFileList() : RecentItems(GroupName) {}

    static QString RecentFileValueName(int position) { return valueName(position); }

    // With the history off the group stays removed.
    enum class History { Off, On };
    using RecentItems::save;
    void save(QSettings &settings, History history) const
    {
        save(settings, history == History::On ? Keep::Yes : Keep::No);
    }
};
