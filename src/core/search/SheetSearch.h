#pragma once

#include "core/search/SearchPattern.h"
#include "core/sheet/StyleSheet.h"

#include <QList>

#include <optional>

// A place Find can stop at: a rule's selector (line -1) or one of its property lines.
// An item kept whole is one place, its text, at line -1.
struct SearchPlace
{
    int rule = -1;
    int line = -1;

    bool operator==(const SearchPlace &o) const { return rule == o.rule && line == o.line; }
    bool operator!=(const SearchPlace &o) const { return !(*this == o); }
    // Sheet order: rule by rule, the selector before the lines.
    bool operator<(const SearchPlace &o) const { return rule != o.rule ? rule < o.rule : line < o.line; }
};

enum class SearchPart {
    Selector,
    Name,
    Value,
    Text, // the whole text of an item kept whole
};

// One match: its place, the part of the place it is in and where in that part's text.
struct SearchHit
{
    SearchPlace place;
    SearchPart part = SearchPart::Selector;
    qsizetype start = 0;
    qsizetype length = 0;

    bool operator==(const SearchHit &o) const
    {
        return place == o.place && part == o.part && start == o.start && length == o.length;
    }
};

enum class SearchDirection { Forward, Backward };

namespace SheetSearch {

// Every match in the sheet, in sheet order.
QList<SearchHit> findAll(const StyleSheet &sheet, const SearchPattern &pattern);
// How many places (selectors, lines, items kept whole) hold a match.
int countPlaces(const StyleSheet &sheet, const SearchPattern &pattern);
bool placeMatches(const StyleSheet &sheet, const SearchPattern &pattern, SearchPlace place);

// The next place with a match after from in the direction, going round the end of the
// sheet (so from itself is found last). A from without a rule starts before the first
// place (Forward) or after the last (Backward). None when nothing matches.
std::optional<SearchPlace> findNext(const StyleSheet &sheet, const SearchPattern &pattern, SearchPlace from,
                                    SearchDirection direction);

} // namespace SheetSearch
