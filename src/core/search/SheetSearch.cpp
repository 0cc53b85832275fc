/*
 * Walks a style sheet place by place and reports where a pattern matches. The functions share one
 * numbering: line -1 is the selector, or the whole text of a verbatim item, and lines from 0 are
 * the entries. findAll lists each match within a place, whereas countPlaces and findNext ask
 * placeMatches for a yes or no, so a line with three matches counts once. Nothing is kept between
 * calls, and an empty or invalid pattern finds nothing.
 */
#include "core/search/SheetSearch.h"

#include <utility>

namespace {

void collect(QList<SearchHit> &hits, const SearchPattern &pattern, QStringView text, SearchPlace place,
             SearchPart part)
{
    // Searching resumes where the last match ended, so hits do not overlap: after one at 0 of
    // length 2, the next search begins at 2.
    for (SearchPattern::Match m = pattern.match(text); m; m = pattern.match(text, m.start + m.length))
        hits.append({place, part, m.start, m.length});
}

// The name and value of an entry text name "=" value, without copying it.
std::pair<QStringView, QStringView> split(const PropertyEntry &entry)
{
    const QStringView text(entry.text());
    // Only the first "=" divides the line, so "a=b=c" gives the name "a" and the value "b=c"; a
    // line without one is all name, with a null value.
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq < 0)
        return {text, QStringView()};
    return {text.left(eq), text.mid(eq + 1)};
}

bool lineMatches(const SearchPattern &pattern, const PropertyEntry &entry)
{
    // Name and value are tested apart, as in findAll, so a match never spans the "=" between them.
    const auto [name, value] = split(entry);
    return pattern.matches(name) || pattern.matches(value);
}

// Places of one rule, first to last: -1 (selector or whole text), then each line.
int lastLine(const SelectorRule &rule)
{
    return rule.isVerbatim() ? -1 : int(rule.entries.size()) - 1;
}

} // namespace

namespace SheetSearch {

QList<SearchHit> findAll(const StyleSheet &sheet, const SearchPattern &pattern)
{
    QList<SearchHit> hits;
    if (pattern.isEmpty() || !pattern.isValid())
        return hits;
    for (int r = 0; r < sheet.rules.size(); ++r) {
        const SelectorRule &rule = sheet.rules.at(r);
        if (rule.isVerbatim()) {
            collect(hits, pattern, rule.verbatim, {r, -1}, SearchPart::Text);
            continue;
        }
        collect(hits, pattern, rule.selector, {r, -1}, SearchPart::Selector);
        for (int l = 0; l < rule.entries.size(); ++l) {
            const auto [name, value] = split(rule.entries.at(l));
            collect(hits, pattern, name, {r, l}, SearchPart::Name);
            collect(hits, pattern, value, {r, l}, SearchPart::Value);
        }
    }
    return hits;
}

bool placeMatches(const StyleSheet &sheet, const SearchPattern &pattern, SearchPlace place)
{
    if (pattern.isEmpty() || !pattern.isValid() || place.rule < 0 || place.rule >= sheet.rules.size())
        return false;
    const SelectorRule &rule = sheet.rules.at(place.rule);
    if (place.line < 0)
        return pattern.matches(rule.isVerbatim() ? rule.verbatim : rule.selector);
    if (rule.isVerbatim() || place.line >= rule.entries.size())
        return false;
    return lineMatches(pattern, rule.entries.at(place.line));
}

int countPlaces(const StyleSheet &sheet, const SearchPattern &pattern)
{
    if (pattern.isEmpty() || !pattern.isValid())
        return 0;
    int count = 0;
    for (int r = 0; r < sheet.rules.size(); ++r) {
        const int last = lastLine(sheet.rules.at(r));
        for (int l = -1; l <= last; ++l)
            count += placeMatches(sheet, pattern, {r, l}) ? 1 : 0;
    }
    return count;
}

std::optional<SearchPlace> findNext(const StyleSheet &sheet, const SearchPattern &pattern, SearchPlace from,
                                    SearchDirection direction)
{
    const int rules = int(sheet.rules.size());
    if (pattern.isEmpty() || !pattern.isValid() || rules == 0)
        return std::nullopt;
    const bool forward = direction == SearchDirection::Forward;
    // Without a place to start from, start just outside the sheet.
    if (from.rule < 0 || from.rule >= rules)
        from = forward ? SearchPlace{rules - 1, lastLine(sheet.rules.at(rules - 1))} : SearchPlace{0, -1};
    from.line = qBound(-1, from.line, lastLine(sheet.rules.at(from.rule)));
    // One lap over every place, beginning with the one after from and ending with from.
    SearchPlace place = from;
    const qsizetype steps = [&] {
        qsizetype total = 0;
        for (const SelectorRule &rule : sheet.rules)
            total += lastLine(rule) + 2;
        return total;
    }();
    for (qsizetype i = 0; i < steps; ++i) {
        if (forward) {
            if (place.line < lastLine(sheet.rules.at(place.rule))) {
                ++place.line;
            } else {
                place.rule = (place.rule + 1) % rules;
                place.line = -1;
            }
        } else {
            if (place.line > -1) {
                --place.line;
            } else {
                // Adding rules before the remainder keeps it from going negative: with four rules,
                // stepping back from rule 0 gives (0 + 4 - 1) % 4 = 3.
                place.rule = (place.rule + rules - 1) % rules;
                place.line = lastLine(sheet.rules.at(place.rule));
            }
        }
        if (placeMatches(sheet, pattern, place))
            return place;
    }
    return std::nullopt;
}

} // namespace SheetSearch
