#pragma once

constexpr int kPropertyCatalogueLineCount = 131;

// The built-in catalogue text, 7-bit ASCII.
extern const char *const kPropertyCatalogueLines[kPropertyCatalogueLineCount];
