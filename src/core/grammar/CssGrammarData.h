#pragma once

// Today's CSS as data: property and type syntaxes in the value definition syntax,
// at-rule descriptors, at-rule names and pseudo-class / pseudo-element names.
// The tables are generated (scripts/generate-css-grammar.sh); sorted by name.
namespace CssGrammarData {

struct Definition
{
    const char *name;
    const char *syntax;
};

struct Descriptor
{
    const char *atRule; // without "@"
    const char *name;
    const char *syntax;
};

extern const char *const dataVersion;
extern const Definition properties[];
extern const int propertiesCount;
extern const Definition types[];
extern const int typesCount;
extern const Descriptor descriptors[];
extern const int descriptorsCount;
extern const char *const atRules[];
extern const int atRulesCount;
// ":hover", "::before", functional ones with "(" at the end: ":nth-child(".
extern const char *const pseudoSelectors[];
extern const int pseudoSelectorsCount;

} // namespace CssGrammarData
