#pragma once

#include "core/sheet/StyleSheet.h"

#include <QByteArray>

// The sheet as JSON for the command line, in list order: {"selector", "entries": [[name,
// value], ...]} for a rule, {"selector", "verbatim"} for an item kept whole. A block with
// children adds "children": [...], items of the same shape, each on a line of its own; a
// Declarations item, in its place among them, is {"selector": "", "kind": "declarations",
// "entries"}.
QByteArray dumpSheetJson(const StyleSheet &sheet);
