// Custom properties: definitions and uses found in values only, renamed everywhere in
// one step, and var() resolved where the sheet defines its property once.
#include "core/palette/CustomPropertyIndex.h"
#include "core/palette/ResolvedValues.h"
#include "core/sheet/DocumentEdit.h"
#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleTextParser.h"
#include "NestedSheets.h"
#include "SheetText.h"

#include <QTest>

namespace {

// "--name values=[...] defined-in=[...] uses=N used-in=[...]", one per property.
QStringList describe(const CustomPropertyIndex &index)
{
    // An empty list joins to an empty text, so a property that no rule uses prints as "used-in=[]"
    // and {0, 1} prints as "0,1".
    const auto numbers = [](const QVector<int> &list) {
        QStringList out;
        for (int n : list)
            out << QString::number(n);
        return out.join(QLatin1Char(','));
    };
    QStringList out;
    for (const CustomProperty &p : index.properties()) {
        // The three-text arg() fills %1 to %3 in one pass, and each later arg() fills the lowest
        // marker left, so uses must come before the using rules. Values are joined with a bar
        // because a value may hold commas itself, as "13, 110, 253" does.
        out << QStringLiteral("%1 values=[%2] defined-in=[%3] uses=%4 used-in=[%5]")
                   .arg(p.name, p.values.join(QLatin1Char('|')), numbers(p.definingRules))
                   .arg(p.uses)
                   .arg(numbers(p.usingRules));
    }
    return out;
}

} // namespace

// Each slot ending in _data fills a table for the slot of the same name, which Qt Test then runs
// once per row. The class has no fields, so every test builds its own sheet or document.
class TestCustomProperties : public QObject
{
    Q_OBJECT
private slots:
    void indexesDefinitionsAndUses_data();
    void indexesDefinitionsAndUses();
    void marksUnusedAndUndefined();
    void renamesEverywhere_data();
    void renamesEverywhere();
    void renameIsOneStep();
    void resolves_data();
    void resolves();
    void documentRoot_data();
    void documentRoot();
    void resolvesInATree_data();
    void resolvesInATree();
    void resolutionEndsOnHostileSheets();
    void resolvedValuesFollowTheDocument();
};

void TestCustomProperties::indexesDefinitionsAndUses_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QStringList>("expected");

    // --a counts two uses, one direct and one inside the fallback of --c, yet rule 1 is listed
    // once. --c gets an entry although no rule defines it.
    QTest::newRow("definitions, uses, fallbacks, nested var()")
        << ":root{--a: red; --b: blue} p{color: var(--a); background: var(--c, var(--a))}"
        << QStringList{"--a values=[red] defined-in=[0] uses=2 used-in=[1]",
                       "--b values=[blue] defined-in=[0] uses=0 used-in=[]",
                       "--c values=[] defined-in=[] uses=1 used-in=[1]"};
    // Both values are kept in sheet order, and the spaces inside "var( --gap )" do not hide the
    // use.
    QTest::newRow("defined twice, importance left out of the value")
        << ":root{--gap: 1px !important} .dark{--gap: 2px} p{margin: var( --gap ) var(--gap)}"
        << QStringList{"--gap values=[1px|2px] defined-in=[0,1] uses=2 used-in=[2]"};
    // Three places look like uses and are none: the quoted text, the unquoted address and the
    // longer function name myvar(). If one were counted, --s, --u or --w would appear in the list.
    QTest::newRow("no uses in strings, addresses or longer words")
        << "p{content: \"var(--s)\"; background: url(var(--u)); --x-var: 1; width: myvar(--w)}"
        << QStringList{"--x-var values=[1] defined-in=[0] uses=0 used-in=[]"};
    // The whole @media block is one item, number 1, so the definition and the use within it are
    // both reported there. The comment stays in the value's text, but the var(--no) in it is not
    // counted.
    QTest::newRow("inside items kept whole")
        << "a{color:var(--m)} @media print { :root { --m: 1px /* var(--no) */ } p { margin: var(--m) } }"
        << QStringList{"--m values=[1px /* var(--no) */] defined-in=[1] uses=2 used-in=[0,1]"};
    QTest::newRow("names are case sensitive")
        << "a{--Main: 1; width: var(--main)}"
        << QStringList{"--Main values=[1] defined-in=[0] uses=0 used-in=[]",
                       "--main values=[] defined-in=[] uses=1 used-in=[0]"};
    // The commas belong to the one value, so this is a single definition and not three.
    QTest::newRow("a var() inside a colour function")
        << ":root{--rgb: 13, 110, 253} a{color: rgba(var(--rgb), .5)}"
        << QStringList{"--rgb values=[13, 110, 253] defined-in=[0] uses=1 used-in=[1]"};
}

void TestCustomProperties::indexesDefinitionsAndUses()
{
    QFETCH(QString, css);
    QFETCH(QStringList, expected);
    // The lists are compared whole, so an extra property or another order fails as well as a wrong
    // count.
    QCOMPARE(describe(CustomPropertyIndex::build(ParseStyleText(css))), expected);
}

void TestCustomProperties::marksUnusedAndUndefined()
{
    const CustomPropertyIndex index = CustomPropertyIndex::build(ParseStyleText(
        QStringLiteral(":root{--used: 1; --unused: 2} a{width: var(--used); height: var(--nowhere, 3px)}")));
    // A fallback does not define a property: --nowhere is reported although "3px" would stand in
    // for it.
    QCOMPARE(index.undefinedNames(), QStringList{"--nowhere"});
    QCOMPARE(index.unusedNames(), QStringList{"--unused"});
    const CustomProperty *used = index.find(QStringLiteral("--used"));
    // QVERIFY leaves the test when it fails, so the null check here also covers the use of the
    // pointer below.
    QVERIFY(used && used->isDefined() && used->isUsed());
    // Rule 0 defines --used and rule 1 uses it; rules() gives both together.
    QCOMPARE(used->rules(), (QVector<int>{0, 1}));
    // A name that is neither defined nor used has no entry, and find() answers null.
    QVERIFY(!index.find(QStringLiteral("--other")));
}

void TestCustomProperties::renamesEverywhere_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("places");

    // The three places are the definition, the direct use and the use nested in the fallback of
    // --x. --ab starts with the same letters and has to stay, so a plain text replacement would
    // fail here.
    QTest::newRow("definitions, uses, fallbacks and nested var()")
        << ":root{--a: red; --ab: blue} p{color: var(--a) !important; background: var(--x, var(--a)); "
           "border-color: var(--ab)}"
        << "--a" << "--brand"
        << ":root{--brand=red;--ab=blue} p{color=var(--brand) !important;background=var(--x, var(--brand));"
           "border-color=var(--ab)}"
        << 3;
    // The block is kept as text, which is why the expected sheet has ": " here and "=" in the
    // other rows. The definition and the use make two places; the quoted var(--a) stays.
    QTest::newRow("inside items kept whole, not in strings")
        << "@media print { :root { --a: 1px } p { margin: var(--a); content: \"var(--a)\" } }" << "--a" << "--b"
        << "@media print { :root { --b: 1px } p { margin: var(--b); content: \"var(--a)\" } }" << 2;
    // Only "--a: 2" changes, which is one place; the definition of --A and its use keep their
    // name.
    QTest::newRow("only the name's exact case") << "a{--A: 1; --a: 2; width: var(--A)}" << "--a" << "--b"
                                                << "a{--A=1;--b=2;width=var(--A)}" << 1;
    // "b" lacks the two leading dashes, so nothing is written and the count is 0.
    QTest::newRow("a new name that is no custom property name")
        << "a{--a: 1}" << "--a" << "b" << "a{--a=1}" << 0;
    // The definition matches, but a rename to the same name changes nothing and counts 0 places.
    QTest::newRow("the same name") << "a{--a: 1}" << "--a" << "--a" << "a{--a=1}" << 0;
}

void TestCustomProperties::renamesEverywhere()
{
    QFETCH(QString, css);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, expected);
    QFETCH(int, places);

    // Each row runs twice, first straight after the sheet is set and then with rule 0 made
    // current. The count and the committed sheet must not depend on which rule is being edited.
    for (const bool current : {false, true}) {
        StyleDocument document;
        document.replaceSheet(ParseStyleText(css));
        if (current)
            document.setCurrentRule(0);
        QCOMPARE(renameCustomProperty(document, from, to), places);
        QCOMPARE(describe(document.committedSheet()), expected);
    }
}

void TestCustomProperties::renameIsOneStep()
{
    StyleDocument document;
    const StyleSheet before = ParseStyleText(
        QStringLiteral(":root{--bs-primary: #0d6efd} .btn{color: var(--bs-primary)} a{color: var(--bs-primary)}"));
    document.replaceSheet(before);
    document.setCurrentRule(1);
    // Flushed before the listener is connected, so that nothing recorded while setting up lands in
    // the list of steps.
    document.flushEdit();
    QList<DocumentEdit> steps;
    connect(&document, &StyleDocument::editRecorded, this, [&steps](const DocumentEdit &e) { steps << e; });

    // One definition and two uses in three different rules are renamed, yet the listener may hear
    // of only one edit.
    QCOMPARE(renameCustomProperty(document, QStringLiteral("--bs-primary"), QStringLiteral("--brand")), 3);
    QCOMPARE(steps.size(), 1);
    const QString after = describe(document.committedSheet());
    QCOMPARE(after, QStringLiteral(":root{--brand=#0d6efd} .btn{color=var(--brand)} a{color=var(--brand)}"));
    // The recorded edit is applied directly, without an undo stack. Undoing it has to bring back
    // all three rules, including the current one, and redoing it has to give the renamed sheet
    // again.
    steps.constFirst().undo(document);
    QCOMPARE(describe(document.committedSheet()), describe(before));
    steps.constFirst().redo(document);
    QCOMPARE(describe(document.committedSheet()), after);
}

void TestCustomProperties::resolves_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected"); // "-" for nothing
    // What an editor opens on, used in this item; wherever resolve() is sure, the same.
    QTest::addColumn<int>("rule");
    // The answer of resolveLikely() for the value in that rule; it may pick one of several
    // definitions where resolve() gives nothing.
    QTest::addColumn<QString>("likely");

    // Rule 0 is :root and rule 1 is .dark. Only --twice is defined in both, so for the other names
    // rule 1 has no definition of its own to prefer.
    const QString sheet = QStringLiteral(
        ":root{--a: #fff; --b: var(--a); --twice: 1px; --imp: red !important; --self: var(--self);"
        " --c1: var(--c2); --c2: var(--c1); --gap: 2px; --rgb: 13, 110, 253; --fb: var(--none, var(--a))}"
        " .dark{--twice: 2px}");
    QTest::newRow("defined once") << sheet << "var(--a)" << "#fff" << 1 << "#fff";
    QTest::newRow("through another") << sheet << "var(--b)" << "#fff" << 1 << "#fff";
    // Each var() is replaced where it stands and the text around it is kept: var(--gap) gives 2px,
    // and var(--b) leads through var(--a) to #fff.
    QTest::newRow("within a value") << sheet << "var(--gap) solid var(--b)" << "2px solid #fff" << 1
                                    << "2px solid #fff";
    QTest::newRow("in a colour function") << sheet << "rgba(var(--rgb), .5)" << "rgba(13, 110, 253, .5)" << 1
                                          << "rgba(13, 110, 253, .5)";
    QTest::newRow("the line's importance goes") << sheet << "var(--a) !important" << "#fff" << 1 << "#fff";
    QTest::newRow("the definition's importance goes") << sheet << "var(--imp)" << "red" << 1 << "red";
    QTest::newRow("undefined takes its fallback") << sheet << "var(--none, 3px)" << "3px" << 1 << "3px";
    QTest::newRow("nested fallback") << sheet << "var(--none, var(--a))" << "#fff" << 1 << "#fff";
    // Two steps: --fb gives var(--none, var(--a)), and as --none is undefined its fallback leads
    // to #fff.
    QTest::newRow("a definition's fallback") << sheet << "var(--fb)" << "#fff" << 1 << "#fff";
    QTest::newRow("a defined property ignores its fallback") << sheet << "var(--a, blue)" << "#fff" << 1 << "#fff";
    // With definitions 1px in rule 0 and 2px in rule 1, resolve() has no sure answer. Rule -1
    // stands for no rule, so the root's 1px is taken; the next row asks from rule 1 and gets that
    // rule's 2px.
    QTest::newRow("defined twice: the root's, likely") << sheet << "var(--twice)" << "-" << -1 << "1px";
    QTest::newRow("defined twice: the rule's own, likely") << sheet << "var(--twice)" << "-" << 1 << "2px";
    QTest::newRow("undefined without fallback") << sheet << "var(--none)" << "-" << 1 << "-";
    // A property that leads back to itself must end in no value, and resolving it must not run on
    // without end.
    QTest::newRow("itself") << sheet << "var(--self)" << "-" << 0 << "-";
    QTest::newRow("a cycle of two") << sheet << "var(--c1)" << "-" << 0 << "-";
    // A value without var() gives nothing rather than itself, so a caller can tell that there was
    // nothing to resolve.
    QTest::newRow("no var()") << sheet << "1px solid red" << "-" << 0 << "-";
    QTest::newRow("var() in a string") << sheet << "\"var(--a)\"" << "-" << 0 << "-";
    // The end of the text closes the open bracket, as CSS itself has it.
    QTest::newRow("unclosed") << sheet << "var(--a" << "#fff" << 0 << "#fff";
    QTest::newRow("no name") << sheet << "var()" << "-" << 0 << "-";

    // Themes and modifier classes define a property many times over.
    const QString themed = QStringLiteral(
        ":root, [data-bs-theme=light]{--bs-body-color: #212529; --bs-link-color-rgb: 13, 110, 253}"
        " [data-bs-theme=dark]{--bs-body-color: #dee2e6; --bs-link-color-rgb: 110, 168, 254}"
        " .link-opacity-10{--bs-link-opacity: .1} .link-opacity-25{--bs-link-opacity: .25}"
        " .btn{--bs-btn-bg: transparent; background-color: var(--bs-btn-bg)} .btn-primary{--bs-btn-bg: #0d6efd}"
        " .twice{--t: 1px; --t: 2px} p{} :root{--r: 1px} HTML{--r: 2px}");
    // Rules count from 0: the light and dark themes are 0 and 1, .btn is 4, .btn-primary 5, .twice
    // 6, p 7, and the two late root rules 8 and 9. Rule 7 defines nothing, so rows that ask from
    // it show the choice among other rules' definitions.
    QTest::newRow("theme: the root's definition") << themed << "var(--bs-body-color)" << "-" << 7 << "#212529";
    QTest::newRow("theme, in a colour function")
        << themed << "rgba(var(--bs-link-color-rgb), .5)" << "-" << 7 << "rgba(13, 110, 253, .5)";
    QTest::newRow("the theme's own rule") << themed << "var(--bs-body-color)" << "-" << 1 << "#dee2e6";
    // The opacity is defined in two classes, neither of them the root nor rule 7, so the fallback
    // 1 goes before both. The row after it has no fallback and takes the first definition, .1.
    QTest::newRow("modifier classes: the fallback")
        << themed << "rgba(var(--bs-link-color-rgb), var(--bs-link-opacity, 1))" << "-" << 7
        << "rgba(13, 110, 253, 1)";
    QTest::newRow("modifier classes without a fallback: the first") << themed << "var(--bs-link-opacity)" << "-"
                                                                    << 7 << ".1";
    QTest::newRow("the rule's own before the root's") << themed << "var(--bs-btn-bg)" << "-" << 5 << "#0d6efd";
    QTest::newRow("the rule's own") << themed << "var(--bs-btn-bg)" << "-" << 4 << "transparent";
    // Within one rule the last definition counts, as in the cascade, so 2px wins over 1px.
    QTest::newRow("the rule's later definition") << themed << "var(--t)" << "-" << 6 << "2px";
    // Rules 8 and 9 both stand for the root, the second in capitals, and the later one wins.
    QTest::newRow("the later root rule") << themed << "var(--r)" << "-" << 7 << "2px";
}

void TestCustomProperties::resolves()
{
    QFETCH(QString, css);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QFETCH(int, rule);
    QFETCH(QString, likely);
    const CustomPropertyIndex index = CustomPropertyIndex::build(ParseStyleText(css));
    // The dash stands in for an empty optional, so a row expecting "-" fails if any text comes
    // back, even an empty one.
    QCOMPARE(index.resolve(value).value_or(QStringLiteral("-")), expected);
    QCOMPARE(index.resolveLikely(value, rule).value_or(QStringLiteral("-")), likely);
}

void TestCustomProperties::documentRoot_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<bool>("root");
    QTest::newRow(":root") << ":root" << true;
    QTest::newRow("html in capitals") << "HTML" << true;
    QTest::newRow("every element") << "*" << true;
    QTest::newRow("one of a list") << ":root, [data-bs-theme=light]" << true;
    QTest::newRow("last of a list") << "p,html" << true;
    QTest::newRow("descendant of the root") << ":root .x" << false;
    // The comma and the names are part of a quoted attribute value, so they neither split the list
    // nor name the root.
    QTest::newRow("inside brackets") << "[data-x=\":root,html\"]" << false;
    // Only the outer list is looked at; a :root among a function's arguments does not count.
    QTest::newRow("inside a function") << ":is(p, :root)" << false;
    QTest::newRow("body") << "body" << false;
    QTest::newRow("empty") << "" << false;
}

void TestCustomProperties::documentRoot()
{
    QFETCH(QString, selector);
    QFETCH(bool, root);
    QCOMPARE(namesDocumentRoot(selector), root);
}

void TestCustomProperties::resolvesInATree_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("likely");

    // Item 1 gives 3px. Item 3, html nested in .card, comes later but stands for a descendant of
    // .card, so its 2px must not win.
    QTest::newRow(":root in @layer is the root, html in a class is not") << "var(--gap)" << 7 << "3px";
    // Item 10 continues the block of item 8, :root, so its 2 comes after that block's 1. The 3 in
    // .w is no root definition.
    QTest::newRow("declarations after a nested rule are their block's") << "var(--d)" << 7 << "2";
    QTest::newRow("a nested rule's own") << "var(--gap)" << 3 << "2px";
    // Item 6 holds blue while the rule around it, item 4, holds red; the item's own value goes
    // first.
    QTest::newRow("a Declarations item's own") << "var(--c)" << 6 << "blue";
}

// Definitions at any depth; the root is found by what a rule stands for.
void TestCustomProperties::resolvesInATree()
{
    QFETCH(QString, value);
    QFETCH(int, rule);
    QFETCH(QString, likely);
    using namespace NestedSheets;
    // The sheet is a flat list in which the first argument is the depth, so item 1 lies inside
    // item 0. The fetched int named rule hides the helper function rule(), which is why its calls
    // are qualified and those of declarations() are not.
    const StyleSheet sheet({NestedSheets::rule(0, "@layer theme"), NestedSheets::rule(1, ":root", {"--gap=3px"}),
                            NestedSheets::rule(0, ".card", {"--gap=1px"}), NestedSheets::rule(1, "html", {"--gap=2px"}),
                            NestedSheets::rule(0, ".x", {"--c=red"}), NestedSheets::rule(1, ".y", {"a=b"}),
                            declarations(1, {"--c=blue"}), NestedSheets::rule(0, "p", {"a=b"}),
                            NestedSheets::rule(0, ":root", {"--d=1"}), NestedSheets::rule(1, ".z", {"a=b"}),
                            declarations(1, {"--d=2"}), NestedSheets::rule(0, ".w", {"--d=3"})});
    const CustomPropertyIndex index = CustomPropertyIndex::build(sheet);
    QCOMPARE(index.find(QStringLiteral("--gap"))->definingRules, (QVector<int>{1, 2, 3}));
    QCOMPARE(index.resolveLikely(value, rule).value_or(QStringLiteral("-")), likely);
}

void TestCustomProperties::resolutionEndsOnHostileSheets()
{
    // Each property doubles the one after it: fully written out it would hold 2^60 words.
    QString css = QStringLiteral(":root{");
    // All names here are defined once, so the size of the result is all that can stop resolve().
    for (int i = 0; i < 60; ++i)
        css += QStringLiteral("--p%1: var(--p%2) var(--p%2);").arg(i).arg(i + 1);
    css += QStringLiteral("--p60: x}");
    // A chain deeper than any sheet writes.
    css += QStringLiteral(" .chain{");
    for (int i = 0; i < 500; ++i)
        css += QStringLiteral("--q%1: var(--q%2);").arg(i).arg(i + 1);
    css += QStringLiteral("--q500: y}");
    const CustomPropertyIndex index = CustomPropertyIndex::build(ParseStyleText(css));
    // Too large a result gives nothing at all, not a shortened text.
    QCOMPARE(index.resolve(QStringLiteral("var(--p0)")), std::nullopt);
    // From --p55 there are five doublings down to --p60, which makes 2^5 = 32 words, still within
    // what is written out.
    QCOMPARE(index.resolve(QStringLiteral("var(--p55)")), QStringList(32, QStringLiteral("x")).join(QLatin1Char(' ')));
    // --q0 is 500 steps away from the value y and is given up; --q490 needs only 10 and resolves.
    QCOMPARE(index.resolve(QStringLiteral("var(--q0)")), std::nullopt);
    QCOMPARE(index.resolve(QStringLiteral("var(--q490)")), QStringLiteral("y"));
}

void TestCustomProperties::resolvedValuesFollowTheDocument()
{
    StyleDocument document;
    document.replaceSheet(ParseStyleText(QStringLiteral(":root{--a: red} p{color: var(--a)}")));
    // Created once and kept through all the changes below, so each later answer also checks that
    // it does not hold on to values of an earlier sheet.
    ResolvedValues resolved(document);
    QCOMPARE(resolved.resolveLine(QStringLiteral("color: var(--a)")), QStringLiteral("red"));
    QCOMPARE(resolved.resolveLine(QStringLiteral("color: blue")), std::nullopt);
    // An edit of the current rule's lines is seen at once.
    document.setCurrentRule(0);
    // No flushEdit() follows, so the new value has to be seen while the rule is still being
    // edited.
    document.setPropertyLine(0, QStringLiteral("--a: green"));
    QCOMPARE(resolved.resolveLine(QStringLiteral("color: var(--a)")), QStringLiteral("green"));

    // An editor opens on the current rule's own definition of a property defined twice.
    document.replaceSheet(ParseStyleText(QStringLiteral(":root{--a: red} p{--a: blue; color: var(--a)} q{}")));
    // Two rules define --a now, so resolveLine() gives nothing, whereas resolveForEditing() below
    // picks by the current rule.
    QCOMPARE(resolved.resolveLine(QStringLiteral("color: var(--a)")), std::nullopt);
    document.setCurrentRule(1);
    QCOMPARE(resolved.resolveForEditing(QStringLiteral("color: var(--a) !important")), QStringLiteral("blue"));
    document.setCurrentRule(2);
    // Rule 2 has no --a of its own, so the root's red is taken and not the blue of p.
    QCOMPARE(resolved.resolveForEditing(QStringLiteral("color: var(--a)")), QStringLiteral("red"));
    QCOMPARE(resolved.resolveForEditing(QStringLiteral("color: red")), std::nullopt);
}

// Only a core application is created, as no test here needs a window. The include after it is
// needed because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestCustomProperties)
#include "tst_customproperties.moc"
