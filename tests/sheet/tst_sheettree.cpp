/*
 * Feeds short CSS texts to the sheet readers, to the writer that saves as written and to the
 * document commands, and compares the resulting trees with one-line outlines. A tree is a flat
 * list of items in which depth tells what holds what, so rows name items by their index in that
 * list. Functions ending in _data fill the rows, and the slot of the same name fetches them and
 * checks. The command test ties the parts together: it edits within one scope, saves, reads the
 * saved text again, then undoes and redoes the step.
 */
#include "core/commands/SelectorCommands.h"
#include "core/import/ImportRules.h"
#include "core/sheet/SheetTree.h"
#include "core/sheet/SourceText.h"
#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleTextParser.h"

#include <QtTest>

// Blocks read as trees: what each kind of block reads as, that saving as written keeps
// every byte that no edit touched at any depth, and that the document's commands keep the
// tree's shape and can be undone.
class TestSheetTree : public QObject
{
    Q_OBJECT

    // One item a line: depth in dots, then the prelude and entries, "=" for entries after
    // a nested item, "!" before an item kept whole.
    static QString outline(const StyleSheet &sheet)
    {
        // Depth comes out as leading dots and a class selector adds its own: in "..a{b=c}" the
        // first dot is depth 1 and the second belongs to .a, while ".from{rotate=0}" is depth 1
        // with the selector from.
        QStringList lines;
        for (const SelectorRule &rule : sheet.rules) {
            QString line(rule.depth, QLatin1Char('.'));
            if (rule.isVerbatim()) {
                line += QLatin1Char('!') + rule.selector;
            } else {
                QStringList entries;
                for (const PropertyEntry &e : rule.entries)
                    entries << e.text();
                line += (rule.isDeclarations() ? QStringLiteral("=") : rule.selector) + QLatin1Char('{')
                    + entries.join(QLatin1Char(';')) + QLatin1Char('}');
            }
            lines << line;
        }
        return lines.join(QLatin1Char('|'));
    }

    static StyleSheet readSource(const QByteArray &text)
    {
        // -1 says that no character 0 cuts the file short, so the whole file and the part to read
        // are the same bytes.
        return parseStyleSource(text, -1, text, TextEncoding::Utf8, BlockReading::Trees);
    }

private slots:
    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("outline");
        QTest::addRow("flat sheet unchanged") << "a { b: c } @media x {} d{e:f}"
                                              << "a{b=c}|@media x{}|d{e=f}";
        QTest::addRow("media") << "@media (min-width: 576px) { .a { b: c } .d { e: f } }"
                               << "@media (min-width: 576px){}|..a{b=c}|..d{e=f}";
        QTest::addRow("nested rule with &") << ".btn { color: red; &:hover { color: blue } }"
                                             << ".btn{color=red}|.&:hover{color=blue}";
        // Entries that follow a nested rule become an item of their own at the depth of that rule,
        // so the order survives: b=c stays with .a, then comes .x, then f=g and h=i together.
        QTest::addRow("declarations after a nested rule")
            << ".a { b: c; .x { d: e } f: g; h: i }" << ".a{b=c}|..x{d=e}|.={f=g;h=i}";
        QTest::addRow("media inside layer")
            << "@layer utilities { @media (width >= 40rem) { .sm\\:flex { display: flex } } }"
            << "@layer utilities{}|.@media (width >= 40rem){}|...sm\\:flex{display=flex}";
        QTest::addRow("keyframes") << "@keyframes spin { from { rotate: 0 } 50% { rotate: 180deg } }"
                                   << "@keyframes spin{}|.from{rotate=0}|.50%{rotate=180deg}";
        QTest::addRow("descriptors inside a layer")
            << "@layer base { @font-face { font-family: X; src: url(x.woff) } }"
            << "@layer base{}|.@font-face{font-family=X;src=url(x.woff)}";
        QTest::addRow("page with a margin box")
            << "@page :first { margin: 1in; @top-left { content: \"x\" } }"
            << "@page :first{margin=1in}|.@top-left{content=\"x\"}";
        // The semicolon ends the inner statement, which becomes a verbatim item at depth 1, and .x
        // after it is still read. In the @import row below nothing ends the statement before the
        // closing brace, and block a is kept whole.
        QTest::addRow("statement inside a block") << "@layer a { @layer b, c; .x { y: z } }"
                                                  << "@layer a{}|.!@layer b, c;|..x{y=z}";
        QTest::addRow("supports with a nested media")
            << "@supports (display: grid) { .g { display: grid; @media print { display: block } } }"
            << "@supports (display: grid){}|..g{display=grid}|..@media print{display=block}";
        QTest::addRow("range media query keeps its comparison")
            << "@media (width < 600px) { P {a: b} }" << "@media (width < 600px){}|.P{a=b}";
        QTest::addRow("statement that stands alone in a block")
            << "a { @import \"a.css\" } b {c: d}" << "!a|b{c=d}";
        QTest::addRow("minified") << "@media print{.a{b:c}.d{e:f;g:h}}" << "@media print{}|..a{b=c}|..d{e=f;g=h}";
        QTest::addRow("comments inside") << "@media x { /* one */ .a { b: c /* two */ } /* three */ }"
                                         << "@media x{}|..a{b=c}";
        // The brace that closes @media is missing, so where the block ends is unknown and one
        // verbatim item without children is expected.
        QTest::addRow("unbalanced brace inside stays whole") << "@media x { .a { b: c } .d { e: f }"
                                                             << "!@media x";
        QTest::addRow("ampersand at the top") << "& { a: b } &:hover { c: d }" << "&{a=b}|&:hover{c=d}";
        QTest::addRow("media without prelude") << "@media { .a { b: c } }" << "@media{}|..a{b=c}";
        QTest::addRow("rules inside descriptor blocks")
            << "@font-face { font-family: x; .y { z: 1 } }" << "@font-face{font-family=x}|..y{z=1}";
        QTest::addRow("braces in a custom property stay whole") << ".p { --x: { a: b }; c: d }" << "!.p";
        // The braces balance, yet one verbatim item is expected: such depth must neither become
        // 10000 tree levels nor exhaust the stack.
        QTest::addRow("thousands of levels stay whole")
            << QString(QStringLiteral("a{")).repeated(10000) + QStringLiteral("b:c") + QString(10000, QLatin1Char('}'))
            << "!a";
    }

    // Every reader gives the same tree: text, UTF-8, and the source reader that notes origins.
    void reading()
    {
        QFETCH(QString, text);
        QFETCH(QString, outline);
        const StyleSheet sheet = ParseStyleText(text, BlockReading::Trees);
        // QFETCH made a local variable named outline that hides the function, hence this->.
        QCOMPARE(this->outline(sheet), outline);
        QVERIFY(SheetTree::isWellFormed(sheet.rules));
        QCOMPARE(parseStyleUtf8(text.toUtf8(), BlockReading::Trees), sheet);
        const QByteArray utf8 = text.toUtf8();
        const StyleSheet source = readSource(utf8);
        // Origins must not count in the comparison, since the sheet read from plain text has no
        // file bytes to point to.
        QCOMPARE(source, sheet);
        QCOMPARE(asWrittenFileBytes(source, TextEncoding::Utf8), utf8);
    }

    // One value changed at some depth, saved as written: only that value's text changes.
    void oneEditChangesOneValue_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("item");
        QTest::addColumn<QByteArray>("expected");
        // Items by index: 0 @layer base, 1 .a, 2 &:hover, 3 the margin declarations, 4 @media, 5
        // .b, 6 .flat. Items 0 and 4 have no entries, so no row can use them. The text a row
        // replaces must occur once, because replace changes each occurrence.
        const QByteArray layered = "/* head */\n@layer base {\n  .a { color: red; /* c */\n"
                                   "    &:hover { color: blue }\n    margin: 0;\n  }\n"
                                   "  @media (min-width: 5px) {\n    .b{x:y}\n  }\n}\n.flat { a: b }\n";
        QTest::addRow("nested rule") << layered << 2 << QByteArray(layered).replace("color: blue", "color: NEW");
        QTest::addRow("declarations after it") << layered << 3 << QByteArray(layered).replace("margin: 0", "margin: NEW");
        QTest::addRow("media inside layer") << layered << 5 << QByteArray(layered).replace("x:y", "x:NEW");
        QTest::addRow("block's own entry") << layered << 1 << QByteArray(layered).replace("color: red", "color: NEW");
        // Here the items are 0 @media print, 1 .a, 2 .d, 3 @keyframes k, 4 from and 5 to. With no
        // blanks or final semicolons, an edit that tidied the text around the value would show.
        const QByteArray minified = "@media print{.a{b:c}.d{e:f;g:h}}@keyframes k{from{o:0}to{o:1}}";
        QTest::addRow("minified block") << minified << 2 << QByteArray(minified).replace("e:f", "e:NEW");
        QTest::addRow("keyframe") << minified << 5 << QByteArray(minified).replace("o:1", "o:NEW");
    }

    void oneEditChangesOneValue()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, item);
        QFETCH(QByteArray, expected);
        StyleSheet sheet = readSource(text);
        SelectorRule &rule = sheet.rules[item];
        QVERIFY(!rule.entries.isEmpty());
        // The name comes from the old entry, so the value alone differs. The spacing around it has
        // to stay: "color: red" becomes "color: NEW" with its blank, "x:y" becomes "x:NEW" without
        // one.
        rule.entries[0] = PropertyEntry::fromNameValue(rule.entries[0].name(), QStringLiteral("NEW"));
        QCOMPARE(asWrittenFileBytes(sheet, TextEncoding::Utf8), expected);
    }

    // The document keeps the tree's shape: a block goes and comes back whole, a rule put
    // inside a block joins it, a move carries what the item holds.
    void wrapPrelude_data()
    {
        // fine tells whether the prelude may stand before the opening brace of the wrapping block.
        // Text that would break out of it is refused: a brace or semicolon outside a string, an
        // unbalanced parenthesis, an open quote. Whether it may be empty depends on the kind:
        // media and layer allow that, container does not.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("prelude");
        QTest::addColumn<bool>("fine");
        using K = SelectorCommands::WrapKind;
        QTest::addRow("media query") << int(K::Media) << "screen and (min-width: 576px)" << true;
        QTest::addRow("range media query") << int(K::Media) << "(400px <= width <= 700px)" << true;
        QTest::addRow("empty media") << int(K::Media) << "" << true;
        QTest::addRow("unclosed parenthesis") << int(K::Media) << "(min-width: 5px" << false;
        QTest::addRow("stray closing parenthesis") << int(K::Media) << "print)" << false;
        QTest::addRow("brace") << int(K::Media) << "print { a" << false;
        QTest::addRow("semicolon") << int(K::Media) << "print; a" << false;
        QTest::addRow("brace in a string is text") << int(K::Supports) << "selector(a[title=\"{\"])" << true;
        QTest::addRow("supports condition") << int(K::Supports) << "(display: grid) and (gap: 1rem)" << true;
        QTest::addRow("supports not") << int(K::Supports) << "not (display: grid)" << true;
        QTest::addRow("supports without parentheses") << int(K::Supports) << "display: grid" << false;
        QTest::addRow("layer name") << int(K::Layer) << "base.reset" << true;
        QTest::addRow("anonymous layer") << int(K::Layer) << "" << true;
        // In CSS a list of names belongs to the @layer statement; a block takes one name, which
        // base.reset still is.
        QTest::addRow("two layer names") << int(K::Layer) << "a, b" << false;
        QTest::addRow("container query") << int(K::Container) << "card (min-width: 400px)" << true;
        QTest::addRow("empty container") << int(K::Container) << "" << false;
        QTest::addRow("unclosed quote") << int(K::Container) << "style(--x: 'a)" << false;
    }

    void wrapPrelude()
    {
        QFETCH(int, kind);
        QFETCH(QString, prelude);
        QFETCH(bool, fine);
        // An empty result means that there is no problem. Which message a refused prelude gets is
        // not checked.
        QCOMPARE(SelectorCommands::wrapPreludeProblem(SelectorCommands::WrapKind(kind), prelude).isEmpty(), fine);
    }

    void commandsKeepTheTree_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("index");
        // What to means depends on the command: the wanted depth for insert, the index to go to
        // for move. The others ignore it and their rows pass -1.
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("outline");
        // Items by index, nested ones counted: 0 @media x, 1 .a, 2 .d, 3 .g, 4 @layer l, 5 .j.
        const QByteArray fixture = "@media x { .a { b: c } .d { e: f } } .g { h: i } @layer l { .j { k: l } }";
        QTest::addRow("remove a block") << fixture << "remove" << 0 << -1 << ".g{h=i}|@layer l{}|..j{k=l}";
        QTest::addRow("remove a child") << fixture << "remove" << 1 << -1 << "@media x{}|..d{e=f}|.g{h=i}|@layer l{}|..j{k=l}";
        // Index 2 lies between .a and .d, so the new rule has to join the block although depth 0
        // is asked for: ".new{}" is depth 1 and the selector new. At index 3, in the next row,
        // depth 0 is possible and kept.
        QTest::addRow("insert inside a block") << fixture << "insert" << 2 << -1
                                               << "@media x{}|..a{b=c}|.new{}|..d{e=f}|.g{h=i}|@layer l{}|..j{k=l}";
        QTest::addRow("insert after a block") << fixture << "insert" << 3 << -1
                                              << "@media x{}|..a{b=c}|..d{e=f}|new{}|.g{h=i}|@layer l{}|..j{k=l}";
        // In the three move rows the item lands after the one that had index to and takes its
        // depth. Moving 0 to 3 puts @media x with both children after .g; moving 3 to 5 puts .g
        // after .j and so inside @layer l.
        QTest::addRow("move a block down") << fixture << "move" << 0 << 3 << ".g{h=i}|@media x{}|..a{b=c}|..d{e=f}|@layer l{}|..j{k=l}";
        QTest::addRow("move a rule into another block") << fixture << "move" << 3 << 5
                                                        << "@media x{}|..a{b=c}|..d{e=f}|@layer l{}|..j{k=l}|..g{h=i}";
        QTest::addRow("move a rule out to the top") << fixture << "move" << 1 << 3
                                                    << "@media x{}|..d{e=f}|.g{h=i}|.a{b=c}|@layer l{}|..j{k=l}";
        // With a plain rule current, the new rule goes to the end of the block around it, not into
        // .a. With a block current, as in the next row, it goes to the end of that block.
        QTest::addRow("new rule inside the block of the current rule")
            << fixture << "inside" << 1 << -1 << "@media x{}|..a{b=c}|..d{e=f}|.new{}|.g{h=i}|@layer l{}|..j{k=l}";
        QTest::addRow("new rule inside the current at-rule block")
            << fixture << "inside" << 4 << -1 << "@media x{}|..a{b=c}|..d{e=f}|.g{h=i}|@layer l{}|..j{k=l}|.new{}";
        // The command gets its prelude with a blank on either side, and the expected outline has
        // neither, so it must trim them.
        QTest::addRow("wrap a rule") << fixture << "wrap" << 3 << -1
                                     << "@media x{}|..a{b=c}|..d{e=f}|@media (width < 360px){}|..g{h=i}|@layer l{}|..j{k=l}";
        // Wrapping a block takes its content along, so .a and .d go from depth 1 to depth 2.
        // Unwrapping works the other way and brings .j up to depth 0.
        QTest::addRow("wrap a block") << fixture << "wrap" << 0 << -1
                                      << "@media (width < 360px){}|.@media x{}|...a{b=c}|...d{e=f}|.g{h=i}|@layer l{}|..j{k=l}";
        QTest::addRow("unwrap") << fixture << "unwrap" << 4 << -1 << "@media x{}|..a{b=c}|..d{e=f}|.g{h=i}|.j{k=l}";
        // The import brings .a with x=1 and .n with y=2. Inside @media x the first adds to the .a
        // found there and the second is appended. Inside @layer l there is no .a, so both are
        // appended.
        QTest::addRow("import into a block merges with its rules")
            << fixture << "import" << 0 << -1 << "@media x{}|..a{b=c;x=1}|..d{e=f}|..n{y=2}|.g{h=i}|@layer l{}|..j{k=l}";
        QTest::addRow("import into a block, not into a rule of the same selector elsewhere")
            << fixture << "import" << 4 << -1 << "@media x{}|..a{b=c}|..d{e=f}|.g{h=i}|@layer l{}|..j{k=l}|..a{x=1}|..n{y=2}";
        // Items are 0 .a, 1 .x, 2 the entry f: g, 3 .y, so depth 1 at index 3 means the end of .a.
        // As f: g has no semicolon, the saved text must divide it from the new rule, or it would
        // read back as another tree.
        QTest::addRow("insert after entries without a semicolon")
            << QByteArray(".a { b: c; .x { d: e } f: g } .y { h: i }") << "insert" << 3 << 1
            << ".a{b=c}|..x{d=e}|.={f=g}|.new{}|.y{h=i}";
    }

    void commandsKeepTheTree()
    {
        QFETCH(QString, command);
        QFETCH(int, index);
        QFETCH(int, to);
        QFETCH(QString, outline);
        StyleDocument document;
        QFETCH(QByteArray, text);
        document.replaceSheet(readSource(text));
        document.startFreshHistory();
        const StyleSheet before = document.sheet();
        QList<DocumentEdit> steps;
        connect(&document, &StyleDocument::editRecorded, this, [&](const DocumentEdit &e) { steps << e; });
        {
            // The scope makes one undo step of the calls within it, and its braces close it before
            // the checks. An import or a wrap changes several items and must still leave one entry
            // in steps.
            StyleDocument::EditScope scope(document, QStringLiteral("Command"));
            if (command == QLatin1String("remove"))
                document.removeRule(index);
            else if (command == QLatin1String("insert")) {
                SelectorRule rule = SelectorRule::makeRule(QStringLiteral("new"));
                rule.depth = qMax(to, 0); // the depth asked for, where the tree allows it
                document.insertRule(index, rule);
            } else if (command == QLatin1String("move")) {
                document.moveRule(index, to);
            } else if (command == QLatin1String("import")) {
                importRules(document, ParseStyleText(QStringLiteral(".a { x: 1 } .n { y: 2 }")).rules,
                            DuplicateProperties::Replace, index);
            } else {
                // The remaining commands take no index but act on the current rule, so it has to
                // be set first.
                document.setCurrentRule(index);
                if (command == QLatin1String("inside"))
                    QVERIFY(SelectorCommands::newRuleInside(document, QStringLiteral("new")));
                else if (command == QLatin1String("wrap"))
                    QVERIFY(SelectorCommands::wrapCurrentRule(document, SelectorCommands::WrapKind::Media,
                                                              QStringLiteral(" (width < 360px) ")));
                else
                    QVERIFY(SelectorCommands::unwrapCurrentBlock(document));
            }
        }
        QCOMPARE(this->outline(document.sheet()), outline);
        QVERIFY(SheetTree::isWellFormed(document.sheet().rules));
        // Saved as written, it reads back as the same tree.
        QCOMPARE(this->outline(ParseStyleText(QString::fromUtf8(asWrittenFileBytes(document.sheet(), TextEncoding::Utf8)),
                                               BlockReading::Trees)),
                 outline);
        QCOMPARE(steps.size(), 1);
        // Undo is compared with the whole sheet from before, not just an outline, and redo then
        // starts from that restored state.
        steps.constFirst().undo(document);
        QCOMPARE(document.sheet(), before);
        steps.constFirst().redo(document);
        QCOMPARE(this->outline(document.sheet()), outline);
    }
};

QTEST_GUILESS_MAIN(TestSheetTree)
#include "tst_sheettree.moc"
