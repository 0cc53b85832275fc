/*
 * Gathers the colour palette and the custom-property index in one walk over the declarations: both
 * collectors hear of each declaration, then its value is scanned and its tokens are shared out
 * between them.
 */
#include "core/palette/SheetIndexes.h"

#include "core/palette/SheetDeclarations.h"

SheetIndexes SheetIndexes::build(const StyleSheet &sheet, ColorPalette::Order order)
{
    ColorPalette::Collector colours;
    CustomPropertyIndex::Collector properties;
    SheetDeclarations::forEach(sheet, [&](const SheetDeclarations::Declaration &d, QStringView text) {
        const QStringView name = text.mid(d.nameStart, d.nameLength);
        const QStringView value = text.mid(d.valueStart, d.valueLength);
        colours.beginDeclaration(d.rule, name);
        properties.declaration(d.rule, name, value);
        ValueScanner::scan(value, [&](const ValueScanner::Token &t) {
            // In "var(--x, red)" the name "--x" goes to the properties, while the fallback "red"
            // follows as a token of its own.
            if (t.kind == ValueScanner::Kind::VarReference)
                properties.use(d.rule, value.mid(t.nameStart, t.nameLength));
            else
                colours.token(value, t);
        });
    });
    return {colours.finish(order), properties.finish()};
}
