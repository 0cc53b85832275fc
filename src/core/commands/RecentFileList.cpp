/*
 * Holds the group name that the constructor passes to RecentItems.
 */
#include "core/commands/RecentFileList.h"

const QString RecentFileList::GroupName = QStringLiteral("History");
