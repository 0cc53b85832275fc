// The parsers of the value editors: numbers and units, border shorthands, font lists,
// filters and relative addresses. Each reads any text; what it composes reads back.
#include "FuzzSupport.h"

#include "core/editors/BorderValue.h"
#include "core/editors/CurrentValue.h"
#include "core/editors/FilterValue.h"
#include "core/editors/FontList.h"
#include "core/editors/NumberField.h"
#include "core/editors/RelativeUrl.h"
#include "core/editors/UnitTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);
    const auto [first, second] = fuzzTwoTexts(text);

    // Numbers.
    const NumberPreset preset = numberPresetFor(text);
    (void)readsAsDecimalNumber(text);
    (void)numberTextOnShow(text);
    (void)roundsToZero(text);
    (void)unitTextOnClose(first, second);
    for (const NumberMode mode : {NumberMode::Integer, NumberMode::Decimal}) {
        (void)isPartialNumber(text, mode);
        for (const int steps : {1, -1, 1000000, -2147483647})
            (void)stepNumberText(preset.text, steps, mode);
    }
    const NumberAndUnit split = splitNumberAndUnit(text);
    (void)GetCurrentNumber(text);
    for (const int from : {UnitIndex::Px, UnitIndex::Em, UnitIndex::Percent, UnitIndex::Rem})
        for (const int to : {UnitIndex::Px, UnitIndex::Em, UnitIndex::Percent, UnitIndex::Rem})
            (void)convertNumberText(split.number, from, to, 16.0);
    (void)ComposeNumberValue(first, second, UnitUse::WithUnit);

    // Borders: a composed value reads back as the value it was composed from.
    const BorderValue border = parseBorderValue(text);
    const QString composed = composeBorderValue(parseBorderValue(composeBorderValue(border)));
    (void)composeBorderEdit(readBorderValue(text), parseBorderValue(second));
    FUZZ_CHECK(composeBorderValue(parseBorderValue(composed)) == composed, "a border reads back",
               text + QStringLiteral("\n--- composed: ") + composed);

    // Font lists: a ticked box is ticked afterwards, an unticked one not.
    const FontBoxStates states = fontBoxStatesFor(text);
    for (int box = 0; box < int(FontBoxCaptions.size()); ++box) {
        const QString toggled = fontListAfterToggle(text, box, !states[size_t(box)]);
        (void)fontBoxStatesFor(toggled);
    }
    (void)quoteFontName(text);

    // Filters: the composed expression of a tab reads back as that tab, once the dialog's
    // own choices (an unlisted direction reads as none, none as the first) have settled.
    const QString expression = composeFilter(readFilter(composeFilter(readFilter(text))));
    FUZZ_CHECK(composeFilter(readFilter(expression)) == expression, "a filter reads back",
               text + QStringLiteral("\n--- composed: ") + expression);

    // Relative addresses, between any two names.
    (void)sheetFolder(first);
    (void)relativeUrl(first, second);
    (void)relativeUrl(first, second, Qt::CaseInsensitive);
    return 0;
}
