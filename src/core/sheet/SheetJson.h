#pragma once

#include "core/sheet/StyleSheet.h"

#include <QByteArray>

// The sheet as JSON for the command line, in list order: {"selector", "entries": [[name,
// value], ...]} for a rule, {"selector", "verbatim"} for an item kept whole.
QByteArray dumpSheetJson(const StyleSheet &sheet);
