#pragma once

#include "validation/TError.h"

#include <QPixmap>

// The 16 x 16 icons of the three finding kinds: a warning triangle with "!" for errors,
// a speech bubble with "i" for advice and one with "?" for queries.
QPixmap findingIcon(FindingKind kind);
