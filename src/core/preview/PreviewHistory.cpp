#include "PreviewHistory.h"

const QString PreviewHistory::GroupName = QStringLiteral("PreviewHistory");
