#pragma once

#include "core/validation/TError.h"

#include <QIcon>

// The icons of the three finding kinds (16 × 16 at normal scale): a warning triangle with
// "!" for errors, a speech bubble with "i" for advice and one with "?" for queries.
QIcon findingIcon(FindingKind kind);
