/*
 * Defines the settings group name that PreviewHistory passes to RecentItems.
 */
#include "core/preview/PreviewHistory.h"

const QString PreviewHistory::GroupName = QStringLiteral("PreviewHistory");
