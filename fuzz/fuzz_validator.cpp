// The validator under both rule sets, over whole sheets and over single entries, and the
// report lines it prints.
#include "FuzzSupport.h"

#include "core/sheet/StyleTextParser.h"
#include "core/validation/CSSValidate.h"
#include "core/validation/TodaysRules.h"
#include "core/validation/ValidationCommand.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);
    const StyleSheet sheet = ParseStyleText(text);
    for (const ValidationRules rules : {ValidationRules::Today, ValidationRules::Original}) {
        const ValidationFindings findings = RunValidation(sheet, rules);
        for (const TError &finding : findings) {
            const QString line = findingTextLine(QStringLiteral("f.css"), finding);
            FUZZ_CHECK(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')),
                       "one line per finding", text);
            (void)findingJsonObject(QStringLiteral("f.css"), finding);
        }
    }

    // One entry, and the same text as a descriptor and as a kept-whole block.
    const auto [name, value] = fuzzTwoTexts(text);
    ValidationFindings findings;
    TodaysRules today(findings);
    today.CheckSelector(name, 0);
    OriginalRules(findings).CheckEntry(QStringLiteral("P"), 0, name, value);
    today.CheckEntry(QStringLiteral("@font-face"), 1, name, value, QStringLiteral("font-face"));
    today.CheckKeptWhole(text, 2);
    today.CheckPseudoSelectors(name, 3, QString());
    sortFindings(findings);
    findings.clear();
    OriginalRules original(findings);
    original.CheckEntry(QStringLiteral("P"), 0, name, value);
    original.CheckSelector(name, 0);
    sortFindings(findings);
    (void)OriginalRules::StripQuotes(text);
    (void)OriginalRules::IsNumber(text);
    return 0;
}
