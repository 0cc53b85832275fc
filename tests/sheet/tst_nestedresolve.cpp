/*
 * Checks how a flat list of rules, each with a nesting depth, is read as a tree: what kind of
 * block an item is, which style rule it belongs to, which blocks enclose it, and what its selector
 * reads like with the nesting written out. Most tests are table-driven: a slot ending in _data
 * fills the rows, and Qt Test runs the slot of the same name once per row. Resolution, roles and
 * owning style rules can be asked for one index or for the whole list in one pass. The tables hold
 * both forms to the same expected value, and the last test compares them on random trees.
 */
#include "NestedSheets.h"
#include "SheetText.h"

#include "core/sheet/SheetTree.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

using NestedSheets::declarations;
using NestedSheets::kept;
using Items = QList<SelectorRule>;

namespace {

// Depth and order alone place an item in the tree: its parent is the nearest earlier item one
// level up. In .a at 0, .b at 1, .c at 2, &.d at 1, the last one is therefore a child of .a, not
// of .b or .c.
SelectorRule at(qint32 depth, const QString &selector)
{
    return NestedSheets::rule(depth, selector);
}

} // namespace

class TestNestedResolve : public QObject
{
    Q_OBJECT
private slots:
    void atRules_data();
    void atRules();
    void splitSelectorList_data();
    void splitSelectorList();
    void resolvedSelector_data();
    void resolvedSelector();
    void resolutionThatBlowsUpGivesUp();
    void roles_data();
    void roles();
    void context_data();
    void context();
    void oneItemAgreesWithOnePass();
};

// The expected name is in lower case and without the @, but keeps a vendor prefix; the class looks
// past that prefix, so -webkit-keyframes counts as Keyframes just as keyframes does.
void TestNestedResolve::atRules_data()
{
    QTest::addColumn<QString>("prelude");
    QTest::addColumn<QString>("name");
    QTest::addColumn<SheetTree::AtRuleClass>("kind");

    using C = SheetTree::AtRuleClass;
    QTest::addRow("media") << QStringLiteral("@media (min-width: 576px)") << QStringLiteral("media") << C::Grouping;
    QTest::addRow("name in capitals") << QStringLiteral("@MEDIA screen") << QStringLiteral("media") << C::Grouping;
    // The name has to end at the parenthesis as well as at a blank, or it would come out as
    // "container(min-width:" and match no known rule.
    QTest::addRow("parenthesis right after the name")
        << QStringLiteral("@container(min-width: 1px)") << QStringLiteral("container") << C::Grouping;
    QTest::addRow("layer") << QStringLiteral("@layer utilities") << QStringLiteral("layer") << C::Grouping;
    QTest::addRow("scope") << QStringLiteral("@scope (.card) to (.content)") << QStringLiteral("scope") << C::Grouping;
    QTest::addRow("starting-style") << QStringLiteral("@starting-style") << QStringLiteral("starting-style") << C::Grouping;
    QTest::addRow("supports") << QStringLiteral("@supports (display: grid)") << QStringLiteral("supports") << C::Grouping;
    QTest::addRow("vendor's document") << QStringLiteral("@-moz-document url-prefix()")
                                       << QStringLiteral("-moz-document") << C::Grouping;
    QTest::addRow("keyframes") << QStringLiteral("@keyframes spin") << QStringLiteral("keyframes") << C::Keyframes;
    QTest::addRow("vendor's keyframes") << QStringLiteral("@-webkit-keyframes spin")
                                        << QStringLiteral("-webkit-keyframes") << C::Keyframes;
    // Descriptor blocks hold declarations of their own rather than style rules, which is why
    // resolvedSelector leaves whatever is inside them untouched.
    QTest::addRow("font-face") << QStringLiteral("@font-face") << QStringLiteral("font-face") << C::Descriptor;
    QTest::addRow("page") << QStringLiteral("@page :first") << QStringLiteral("page") << C::Descriptor;
    QTest::addRow("page margin box") << QStringLiteral("@top-left-corner") << QStringLiteral("top-left-corner")
                                     << C::Descriptor;
    QTest::addRow("property") << QStringLiteral("@property --x") << QStringLiteral("property") << C::Descriptor;
    QTest::addRow("counter-style") << QStringLiteral("@counter-style thumbs") << QStringLiteral("counter-style")
                                   << C::Descriptor;
    QTest::addRow("font-feature-values block") << QStringLiteral("@styleset") << QStringLiteral("styleset")
                                               << C::Descriptor;
    QTest::addRow("font-palette-values") << QStringLiteral("@font-palette-values --warm")
                                         << QStringLiteral("font-palette-values") << C::Descriptor;
    QTest::addRow("view-transition") << QStringLiteral("@view-transition") << QStringLiteral("view-transition")
                                     << C::Descriptor;
    QTest::addRow("position-try") << QStringLiteral("@position-try --top") << QStringLiteral("position-try")
                                  << C::Descriptor;
    QTest::addRow("unknown") << QStringLiteral("@tailwind base") << QStringLiteral("tailwind") << C::Other;
    // Text that is no at-rule gives an empty name, and an empty name must fall into Other, because
    // the test feeds the name straight into the class lookup.
    QTest::addRow("no at-rule") << QStringLiteral(".btn") << QString() << C::Other;
    QTest::addRow("a lone @") << QStringLiteral("@") << QString() << C::Other;
    // A vendor prefix needs a word between two dashes. Here nothing stands between the dash and
    // the name, so "-media" stays an unknown name instead of becoming media.
    QTest::addRow("dash alone is no vendor") << QStringLiteral("@-media") << QStringLiteral("-media") << C::Other;
}

void TestNestedResolve::atRules()
{
    QFETCH(QString, prelude);
    QFETCH(QString, name);
    QFETCH(SheetTree::AtRuleClass, kind);
    QCOMPARE(SheetTree::atRuleName(prelude), name);
    // The class is looked up from the name just computed, not from the expected one, so the two
    // functions are also tested as the chain in which they are used here.
    QCOMPARE(SheetTree::atRuleClass(SheetTree::atRuleName(prelude)), kind);
}

// Only a comma outside parentheses, brackets and strings, and not escaped, separates two parts.
// The parts are trimmed at their ends but otherwise keep their text, escapes and quotes included.
void TestNestedResolve::splitSelectorList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("parts");

    QTest::addRow("one") << QStringLiteral(".a") << QStringList{QStringLiteral(".a")};
    QTest::addRow("two, trimmed") << QStringLiteral(" .a ,\n.b ") << QStringList{QStringLiteral(".a"), QStringLiteral(".b")};
    QTest::addRow("comma in parentheses") << QStringLiteral(":is(.a, .b) c, d")
                                          << QStringList{QStringLiteral(":is(.a, .b) c"), QStringLiteral("d")};
    QTest::addRow("comma in nested parentheses") << QStringLiteral(":not(:is(a, b), c), d")
                                                 << QStringList{QStringLiteral(":not(:is(a, b), c)"), QStringLiteral("d")};
    QTest::addRow("comma in a string") << QStringLiteral("[title=\"x,y\"], b")
                                       << QStringList{QStringLiteral("[title=\"x,y\"]"), QStringLiteral("b")};
    QTest::addRow("comma in brackets") << QStringLiteral("[a=x\\,y], b")
                                       << QStringList{QStringLiteral("[a=x\\,y]"), QStringLiteral("b")};
    QTest::addRow("escaped comma") << QStringLiteral(".a\\,b, c") << QStringList{QStringLiteral(".a\\,b"), QStringLiteral("c")};
    // If the quoted parenthesis were counted, the nesting would never get back to zero and ", b"
    // would be swallowed by the first part.
    QTest::addRow("parenthesis in a string") << QStringLiteral(":is(\"(\"), b")
                                             << QStringList{QStringLiteral(":is(\"(\")"), QStringLiteral("b")};
    // Three commas give four parts. Empty ones are kept, so the number of parts always tells the
    // number of separating commas, and resolution can show the gap instead of hiding it.
    QTest::addRow("empty parts kept") << QStringLiteral("a,,b,") << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b"), QString()};
    QTest::addRow("open parenthesis runs to the end") << QStringLiteral(":is(a, b")
                                                      << QStringList{QStringLiteral(":is(a, b")};
    // A closing parenthesis with no opening one must not take the nesting below zero, or the comma
    // after it would no longer count as being at the top level.
    QTest::addRow("stray closing parenthesis") << QStringLiteral("a), b") << QStringList{QStringLiteral("a)"), QStringLiteral("b")};
}

void TestNestedResolve::splitSelectorList()
{
    QFETCH(QString, text);
    QFETCH(QStringList, parts);
    QCOMPARE(SheetTree::splitSelectorList(text), parts);
}

void TestNestedResolve::resolvedSelector_data()
{
    QTest::addColumn<Items>("items");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("resolved");

    // Builds the smallest nested case, one inner rule in one outer rule, so the item under test is
    // at index 1.
    const auto in = [](const QString &outer, const QString &inner) {
        return Items{at(0, outer), at(1, inner)};
    };
    QTest::addRow("& joins a class") << in(QStringLiteral(".btn"), QStringLiteral("&:hover")) << 1 << QStringLiteral(".btn:hover");
    // A part without & is put after the outer selector with a blank between them. A leading
    // combinator needs no special case: ".btn" and "> .x" simply become ".btn > .x".
    QTest::addRow("no &: descendant") << in(QStringLiteral(".btn"), QStringLiteral(".child")) << 1 << QStringLiteral(".btn .child");
    QTest::addRow("no &: child combinator") << in(QStringLiteral(".btn"), QStringLiteral("> .x")) << 1 << QStringLiteral(".btn > .x");
    QTest::addRow("no &: sibling combinator") << in(QStringLiteral(".btn"), QStringLiteral("+ .x")) << 1 << QStringLiteral(".btn + .x");
    QTest::addRow("each part of a list on its own")
        << in(QStringLiteral(".btn"), QStringLiteral("&:hover, &:focus")) << 1 << QStringLiteral(".btn:hover, .btn:focus");
    // The choice between replacing & and prefixing is made for each part, not for the whole list:
    // "&.on" becomes ".btn.on" while "b" becomes ".btn b". The parts are joined again with a comma
    // and a blank, whatever the source had.
    QTest::addRow("a list with and without &")
        << in(QStringLiteral(".btn"), QStringLiteral("&.on,b")) << 1 << QStringLiteral(".btn.on, .btn b");
    // Without :is() the text would read ".a, .b:hover", where the hover applies to .b alone.
    QTest::addRow("outer list wrapped") << in(QStringLiteral(".a, .b"), QStringLiteral("&:hover")) << 1
                                        << QStringLiteral(":is(.a, .b):hover");
    QTest::addRow("outer list, no &") << in(QStringLiteral(".a, .b"), QStringLiteral(".c")) << 1
                                      << QStringLiteral(":is(.a, .b) .c");
    // Plain text would give ".c .a .b", which asks for .a to be inside .c. The nested rule only
    // asks that the element matching ".a .b" is inside .c, and :is() keeps that meaning.
    QTest::addRow("& after a complex outer selector")
        << in(QStringLiteral(".a .b"), QStringLiteral(".c &")) << 1 << QStringLiteral(".c :is(.a .b)");
    // Pasting the outer selector in directly would attach div to .a, giving "div.a > .b", though
    // it is the .b element that has to be a div.
    QTest::addRow("type before a complex outer selector")
        << in(QStringLiteral(".a > .b"), QStringLiteral("div&")) << 1 << QStringLiteral("div:is(.a > .b)");
    // At the start of a part nothing comes before the outer selector that could change its
    // meaning, so it goes in unwrapped, and .x lands on its last compound. The next row shows both
    // cases in one part: the first & is plain, the second wrapped.
    QTest::addRow("& starting, complex outer selector")
        << in(QStringLiteral(".a .b"), QStringLiteral("&.x")) << 1 << QStringLiteral(".a .b.x");
    QTest::addRow("& twice, complex outer selector")
        << in(QStringLiteral(".a .b"), QStringLiteral("& + &")) << 1 << QStringLiteral(".a .b + :is(.a .b)");
    // An outer selector without a combinator describes a single element, so it can stand after
    // other text without :is().
    QTest::addRow("& after, compound outer selector")
        << in(QStringLiteral("a.x:hover"), QStringLiteral(".dark &")) << 1 << QStringLiteral(".dark a.x:hover");
    QTest::addRow("&&") << in(QStringLiteral(".a"), QStringLiteral("&&")) << 1 << QStringLiteral(".a.a");
    // An & within parentheses counts as a use of the outer selector, so the part gets no further
    // ".a " in front.
    QTest::addRow("& inside :is()") << in(QStringLiteral(".a"), QStringLiteral(":is(&, .z) b")) << 1
                                    << QStringLiteral(":is(.a, .z) b");
    // A quoted & is plain text. The part therefore holds no real &, and is prefixed like any other
    // descendant.
    QTest::addRow("& in an attribute value stays")
        << in(QStringLiteral(".a"), QStringLiteral("[data-x=\"&\"]")) << 1 << QStringLiteral(".a [data-x=\"&\"]");
    QTest::addRow("& in a string stays") << in(QStringLiteral(".a"), QStringLiteral("&::after:is('&')")) << 1
                                         << QStringLiteral(".a::after:is('&')");
    QTest::addRow("escaped & stays") << in(QStringLiteral(".a"), QStringLiteral("\\&x")) << 1 << QStringLiteral(".a \\&x");
    // Whether the outer selector is a list is decided by its top-level commas only, so one that is
    // already in :is() is not wrapped a second time.
    QTest::addRow("comma in the outer selector's parentheses is no list")
        << in(QStringLiteral(":is(.a, .b)"), QStringLiteral("&:hover")) << 1 << QStringLiteral(":is(.a, .b):hover");
    // Each level builds on the resolved text of the one above: .b becomes ".a .b", and that whole
    // text then replaces the & of "&:hover".
    QTest::addRow("two levels")
        << Items{at(0, QStringLiteral(".a")), at(1, QStringLiteral(".b")), at(2, QStringLiteral("&:hover"))} << 2
        << QStringLiteral(".a .b:hover");
    QTest::addRow("second child of a block")
        << Items{at(0, QStringLiteral(".a")), at(1, QStringLiteral(".b")), at(2, QStringLiteral(".c")),
                 at(1, QStringLiteral("&.d"))}
        << 3 << QStringLiteral(".a.d");
    // A grouping at-rule adds no selector, so the & inside it looks through to the nearest style
    // rule further out.
    QTest::addRow("@media between is no step")
        << Items{at(0, QStringLiteral(".btn")), at(1, QStringLiteral("@media (x)")), at(2, QStringLiteral("&:hover"))}
        << 2 << QStringLiteral(".btn:hover");
    QTest::addRow("@media at the top changes nothing") << NestedSheets::mediaInLayer().rules << 2
                                                       << QStringLiteral(".sm\\:flex");
    // With no style rule outside there is nothing to put in place of &, so it is left as written.
    // The same holds in @scope, which is an at-rule and gives no outer selector.
    QTest::addRow("& at the top stays") << Items{at(0, QStringLiteral("& .x"))} << 0 << QStringLiteral("& .x");
    QTest::addRow("& inside @scope at the top stays")
        << Items{at(0, QStringLiteral("@scope (.card)")), at(1, QStringLiteral("& > img"))} << 1
        << QStringLiteral("& > img");
    // Keyframe selectors name points in time, not elements. Prefixing them would turn "50%" into
    // ".a 50%", so they stay as they are even when the @keyframes block sits in a rule.
    QTest::addRow("keyframe selector") << NestedSheets::keyframes().rules << 1 << QStringLiteral("from");
    QTest::addRow("vendor's keyframe in a rule")
        << Items{at(0, QStringLiteral(".a")), at(1, QStringLiteral("@-webkit-keyframes x")), at(2, QStringLiteral("50%"))}
        << 2 << QStringLiteral("50%");
    QTest::addRow("@font-face in @layer") << NestedSheets::fontFaceInLayer().rules << 1 << QStringLiteral("@font-face");
    QTest::addRow("page margin box") << Items{at(0, QStringLiteral("@page")), at(1, QStringLiteral("@top-left"))} << 1
                                     << QStringLiteral("@top-left");
    QTest::addRow("rule inside a descriptor block")
        << Items{at(0, QStringLiteral(".a")), at(1, QStringLiteral("@font-face")), at(2, QStringLiteral(".x"))} << 2
        << QStringLiteral(".x");
    QTest::addRow("at-rule block itself")
        << Items{at(0, QStringLiteral(".btn")), at(1, QStringLiteral("@media (x)")), at(2, QStringLiteral("a"))} << 1
        << QStringLiteral("@media (x)");
    // A Declarations item stands for declarations placed directly in a block. At depth 1 it is a
    // sibling of "&:hover" and belongs to .btn, although the nested rule is the item just before
    // it.
    QTest::addRow("declarations: their block's")
        << Items{at(0, QStringLiteral(".btn")), at(1, QStringLiteral("&:hover")), declarations(1, {QStringLiteral("a=b")})}
        << 2 << QStringLiteral(".btn");
    QTest::addRow("declarations of a nested rule")
        << Items{at(0, QStringLiteral(".a")), at(1, QStringLiteral("&.b")), at(2, QStringLiteral("i")),
                 declarations(2, {QStringLiteral("a=b")})}
        << 3 << QStringLiteral(".a.b");
    // The declarations lie in the @media block but style the elements of the rule around it, so
    // they resolve to .btn. The next row has no such rule, and the at-rule's own text is used
    // instead.
    QTest::addRow("declarations in @media in a rule: the rule's")
        << Items{at(0, QStringLiteral(".btn")), at(1, QStringLiteral("@media (x)")), at(2, QStringLiteral("i")),
                 declarations(2, {QStringLiteral("a=b")})}
        << 3 << QStringLiteral(".btn");
    QTest::addRow("declarations in @media at the top: the block's")
        << Items{at(0, QStringLiteral("@media (x)")), at(1, QStringLiteral("i")), declarations(1, {QStringLiteral("a=b")})}
        << 2 << QStringLiteral("@media (x)");
    QTest::addRow("item kept whole in a rule: its caption")
        << Items{at(0, QStringLiteral(".a")), kept(1, RuleKind::Statement, QStringLiteral("@apply b;"))} << 1
        << QStringLiteral("@apply b;");
    QTest::addRow("rule after an item kept whole")
        << Items{at(0, QStringLiteral(".a")), kept(1, RuleKind::AtBlock, QStringLiteral("@x {}")),
                 at(1, QStringLiteral("&:hover"))}
        << 2 << QStringLiteral(".a:hover");
    // The empty part gets no outer selector, which would otherwise turn a hole in the list into a
    // match for .a itself.
    QTest::addRow("empty part stays empty") << in(QStringLiteral(".a"), QStringLiteral("b,,c")) << 1
                                            << QStringLiteral(".a b, , .a c");
}

void TestNestedResolve::resolvedSelector()
{
    QFETCH(Items, items);
    QFETCH(int, index);
    QFETCH(QString, resolved);
    // The item list must be a valid tree before it is resolved; checking it first makes a mistake
    // in a row show up as such.
    QVERIFY(SheetTree::isWellFormed(items));
    QCOMPARE(SheetTree::resolvedSelector(items, index), resolved);
    QCOMPARE(SheetTree::resolvedSelectors(items).at(index), resolved);
}

// "& &" in "& &" in ... doubles the text at each depth: the resolution stops early, and
// quickly, rather than building gigabytes.
void TestNestedResolve::resolutionThatBlowsUpGivesUp()
{
    // Every level holds the text of the one above twice, so depth 40 would need 2 to the power of
    // 40, about a million million, copies of ".a .b".
    Items items{at(0, QStringLiteral(".a .b"))};
    for (qint32 depth = 1; depth <= 40; ++depth)
        items << at(depth, QStringLiteral("& + &"));
    QElapsedTimer timer;
    timer.start();
    const QStringList all = SheetTree::resolvedSelectors(items);
    // Giving up shows as an empty string, not as a cut-off selector, and it affects only the items
    // that are too deep: depth 2, with four copies, must still be resolved.
    QVERIFY(!all.at(2).isEmpty());
    QVERIFY(all.last().isEmpty());
    QVERIFY(SheetTree::resolvedSelector(items, items.size() - 1).isEmpty());
    QVERIFY2(timer.elapsed() < 2000, "the resolution grew past its bound");
}

// The styleRule column is the index of the style rule whose elements an item styles, or -1 when
// there is none. A style rule is its own owner.
void TestNestedResolve::roles_data()
{
    QTest::addColumn<Items>("items");
    QTest::addColumn<int>("index");
    QTest::addColumn<SheetTree::ItemRole>("role");
    QTest::addColumn<bool>("keyframe");
    QTest::addColumn<int>("styleRule");

    using R = SheetTree::ItemRole;
    const Items card = NestedSheets::declarationsAfterNestedRule().rules;
    QTest::addRow("rule at the top") << card << 0 << R::StyleRule << false << 0;
    QTest::addRow("nested rule") << card << 1 << R::StyleRule << false << 1;
    // The owner is 0, not 1: the declarations follow the nested rule but belong to the outer one.
    QTest::addRow("declarations") << card << 2 << R::Declarations << false << 0;
    const Items spin = NestedSheets::keyframes().rules;
    QTest::addRow("@keyframes") << spin << 0 << R::AtRule << false << -1;
    QTest::addRow("keyframe") << spin << 2 << R::KeyframeRule << true << -1;
    QTest::addRow("@font-face in @layer") << NestedSheets::fontFaceInLayer().rules << 1 << R::AtRule << false << -1;
    QTest::addRow("@layer at the top") << NestedSheets::mediaInLayer().rules << 0 << R::AtRule << false << -1;
    QTest::addRow("rule in @media in @layer") << NestedSheets::mediaInLayer().rules << 2 << R::StyleRule << false << 2;
    const Items media{at(0, QStringLiteral(".btn")), at(1, QStringLiteral("@media (x)")), at(2, QStringLiteral("i")),
                      declarations(2, {QStringLiteral("a=b")})};
    // An at-rule inside a style rule keeps its AtRule role and still has an owner, because
    // declarations in it end up on that rule's elements; at the top level the same at-rule has -1.
    QTest::addRow("@media in a rule styles the rule") << media << 1 << R::AtRule << false << 0;
    QTest::addRow("declarations in @media in a rule") << media << 3 << R::Declarations << false << 0;
    QTest::addRow("kept whole") << NestedSheets::keptWholeAtDepth().rules << 1 << R::KeptWhole << false << -1;
    // A block in a place where selectors mean nothing, such as in a descriptor block or a
    // keyframe, is OtherBlock and has no owner, even though its text looks like a selector.
    QTest::addRow("block inside @font-face")
        << Items{at(0, QStringLiteral("@font-face")), at(1, QStringLiteral(".x"))} << 1 << R::OtherBlock << false << -1;
    QTest::addRow("rule inside a keyframe")
        << Items{at(0, QStringLiteral("@keyframes k")), at(1, QStringLiteral("from")), at(2, QStringLiteral(".x"))} << 2
        << R::OtherBlock << false << -1;
    // An unknown at-rule is treated like a grouping one here, so the rules inside it remain style
    // rules.
    QTest::addRow("rule inside an unknown at-rule")
        << Items{at(0, QStringLiteral(".a")), at(1, QStringLiteral("@nest x")), at(2, QStringLiteral("&.b"))} << 2
        << R::StyleRule << false << 2;
    // "from" is a keyframe only by its place inside @keyframes, never by its text.
    QTest::addRow("from at the top is a selector") << Items{at(0, QStringLiteral("from"))} << 0 << R::StyleRule << false << 0;
}

void TestNestedResolve::roles()
{
    QFETCH(Items, items);
    QFETCH(int, index);
    QFETCH(SheetTree::ItemRole, role);
    QFETCH(bool, keyframe);
    QFETCH(int, styleRule);
    QCOMPARE(SheetTree::roleOf(items, index), role);
    // QCOMPARE wants the same type on both sides, hence the cast of the int column to qsizetype
    // below; the one-pass results are std::vector, hence the size_t index.
    QCOMPARE(SheetTree::roles(items).at(size_t(index)), role);
    QCOMPARE(SheetTree::isKeyframeRule(items, index), keyframe);
    QCOMPARE(SheetTree::styleRuleOf(items, index), qsizetype(styleRule));
    QCOMPARE(SheetTree::styleRules(items).at(size_t(index)), qsizetype(styleRule));
}

void TestNestedResolve::context_data()
{
    QTest::addColumn<Items>("items");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("context");
    QTest::addColumn<QString>("caption");

    QTest::addRow("@media in @layer")
        << NestedSheets::mediaInLayer().rules << 2
        << QStringList{QStringLiteral("@layer utilities"), QStringLiteral("@media (width >= 40rem)")}
        << QStringLiteral("@layer utilities \u203A @media (width >= 40rem) \u203A .sm\\:flex");
    QTest::addRow("at the top") << NestedSheets::mediaInLayer().rules << 0 << QStringList()
                                << QStringLiteral("@layer utilities");
    // Declarations have no text of their own to add, so their caption ends with the block that
    // holds them.
    QTest::addRow("declarations name their block")
        << NestedSheets::declarationsAfterNestedRule().rules << 2 << QStringList{QStringLiteral(".card")}
        << QStringLiteral(".card");
    QTest::addRow("the second child skips its sibling's children")
        << Items{at(0, QStringLiteral(".a")), at(1, QStringLiteral(".b")), at(2, QStringLiteral(".c")),
                 at(1, QStringLiteral("&.d"))}
        << 3 << QStringList{QStringLiteral(".a")} << QStringLiteral(".a \u203A &.d");
    QTest::addRow("kept whole at depth") << NestedSheets::keptWholeAtDepth().rules << 2 << QStringList{QStringLiteral(".a")}
                                         << QStringLiteral(".a \u203A @apply b;");
}

void TestNestedResolve::context()
{
    QFETCH(Items, items);
    QFETCH(int, index);
    QFETCH(QStringList, context);
    QFETCH(QString, caption);
    QCOMPARE(SheetTree::context(items, index), context);
    QCOMPARE(SheetTree::contextCaption(items, index), caption);
}

// The one-pass functions give what asking item by item gives, on random trees of
// style rules, at-rules of each kind, Declarations items and items kept whole.
void TestNestedResolve::oneItemAgreesWithOnePass()
{
    const QStringList selectors{QStringLiteral(".a"), QStringLiteral("&:hover"), QStringLiteral("> b"),
                                QStringLiteral(".x, &.y"), QStringLiteral("@media (x)"), QStringLiteral("@layer l"),
                                QStringLiteral("@keyframes k"), QStringLiteral("@font-face"), QStringLiteral("from"),
                                QStringLiteral("@unknown"), QStringLiteral("a b &")};
    // The fixed seed gives the same trees on every run, so a failure can be repeated.
    QRandomGenerator random(7101);
    for (int round = 0; round < 300; ++round) {
        Items items;
        qint32 depth = 0;
        const int count = random.bounded(1, 12);
        for (int i = 0; i < count; ++i) {
            // The first item is at depth 0, and a later one is at most one level deeper than the
            // item before: after depth 2 the choice is 0 to 3. A skipped level would leave an item
            // without a parent.
            depth = i == 0 ? 0 : qint32(random.bounded(depth + 2));
            // The two extra values stand for the items that are not built from a selector: with 11
            // selectors, 0 to 10 pick one, 11 gives declarations and 12 an item kept whole.
            const int pick = random.bounded(int(selectors.size()) + 2);
            if (pick == selectors.size())
                items << declarations(depth, {QStringLiteral("a=b")});
            else if (pick > selectors.size())
                items << kept(depth, RuleKind::Statement, QStringLiteral("@import x;"));
            else
                items << at(depth, selectors.at(pick));
        }
        QVERIFY(SheetTree::isWellFormed(items));
        const QStringList resolved = SheetTree::resolvedSelectors(items);
        const std::vector<SheetTree::ItemRole> roles = SheetTree::roles(items);
        const std::vector<qsizetype> owners = SheetTree::styleRules(items);
        // Every index is compared, since a one-pass walk that carries state from item to item
        // could go wrong only after it leaves a deeper block.
        for (qsizetype i = 0; i < items.size(); ++i) {
            QCOMPARE(SheetTree::resolvedSelector(items, i), resolved.at(i));
            QCOMPARE(SheetTree::roleOf(items, i), roles[size_t(i)]);
            QCOMPARE(SheetTree::styleRuleOf(items, i), owners[size_t(i)]);
        }
    }
}

// Runs on a QCoreApplication, so no display is needed. The .moc include has to stay after the
// class, because a Q_OBJECT class defined in a .cpp file gets its meta-object code that way.
QTEST_GUILESS_MAIN(TestNestedResolve)
#include "tst_nestedresolve.moc"
