#include "RecentFileList.h"

const QString RecentFileList::GroupName = QStringLiteral("History");
