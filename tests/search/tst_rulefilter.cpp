// The selector list's filter: which rules a text keeps, and the filtering model that
// keeps the list in step with the document while commands change the sheet.
#include "NestedSheets.h"

#include "core/palette/CustomPropertyIndex.h"
#include "core/search/RuleFilter.h"
#include "core/search/RuleFilterModel.h"
#include "core/sheet/RuleListModel.h"
#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleTextParser.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

const char *const SampleText =
    ".btn { color: #0d6efd; }\n"
    ".btn-primary { background: #0d6efd !important; }\n"
    ".btn:hover { color: red; }\n"
    ".card .BTN-link:hover { margin: 0; }\n"
    "a { text-decoration: none; }\n"
    "@media print { .nav { display: none } }\n"
    "h1 { font-size: 2em; }\n";

QStringList shownSelectors(const QAbstractItemModel &model)
{
    QStringList selectors;
    for (int row = 0; row < model.rowCount(); ++row)
        selectors << model.index(row, 0).data().toString();
    return selectors;
}

QStringList selectorsOf(const StyleSheet &sheet, const QList<int> &rows)
{
    QStringList selectors;
    for (int row : rows)
        selectors << sheet.rules.at(row).selector;
    return selectors;
}

} // namespace

class TestRuleFilter : public QObject
{
    Q_OBJECT
private slots:
    void keeps_data();
    void keeps();
    void keepsInATree_data();
    void keepsInATree();
    void modelFollowsTheFilter();
    void explicitRules();
    void commandsWhileFiltered_data();
    void commandsWhileFiltered();
    void replacedSheet();
    void followsARenamedCustomProperty_data();
    void followsARenamedCustomProperty();
    void currentRuleLinesAreSeen();
};

void TestRuleFilter::keeps_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("inProperties");
    QTest::addColumn<QStringList>("kept");
    QTest::addRow("plain text anywhere in the selector")
        << ".btn" << false << QStringList{".btn", ".btn-primary", ".btn:hover", ".card .BTN-link:hover"};
    QTest::addRow("letter case ignored") << "H1" << false << QStringList{"h1"};
    QTest::addRow("star stands for any run")
        << "btn*hover" << false << QStringList{".btn:hover", ".card .BTN-link:hover"};
    QTest::addRow("pieces must come in order") << "hover*btn" << false << QStringList{};
    QTest::addRow("star alone keeps all")
        << "*" << false
        << QStringList{".btn", ".btn-primary", ".btn:hover", ".card .BTN-link:hover", "a", "@media print", "h1"};
    QTest::addRow("blank ends are trimmed") << "  h1 " << false << QStringList{"h1"};
    QTest::addRow("values only with in properties") << "#0d6efd" << false << QStringList{};
    QTest::addRow("in properties: value") << "#0D6EFD" << true << QStringList{".btn", ".btn-primary"};
    QTest::addRow("in properties: the display line")
        << "color: red" << true << QStringList{".btn:hover"};
    QTest::addRow("in properties still keeps selector matches")
        << "a" << true
        << QStringList{".btn-primary", ".card .BTN-link:hover", "a", "@media print"};
    QTest::addRow("item kept whole matches on its whole text")
        << ".nav" << false << QStringList{"@media print"};
    QTest::addRow("no match") << "zzz" << true << QStringList{};
}

void TestRuleFilter::keeps()
{
    QFETCH(QString, filter);
    QFETCH(bool, inProperties);
    QFETCH(QStringList, kept);
    const StyleSheet sheet = ParseStyleText(QString::fromLatin1(SampleText));
    const RuleFilter rules(filter, inProperties ? FilterScope::SelectorsAndProperties : FilterScope::Selectors);
    QCOMPARE(selectorsOf(sheet, rules.apply(sheet)), kept);
}

void TestRuleFilter::keepsInATree_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("inProperties");
    QTest::addColumn<QList<int>>("kept");
    QTest::addRow("the selector a nested rule stands for") << ".btn:hover" << false << QList<int>{1};
    QTest::addRow("a block's selector finds what it holds") << ".btn" << false << QList<int>{0, 1, 3, 4};
    QTest::addRow("through an at-rule block") << ".btn > .icon" << false << QList<int>{3};
    QTest::addRow("the selector as written") << "&:hover" << false << QList<int>{1};
    QTest::addRow("an at-rule block by its prelude") << "@media" << false << QList<int>{2};
    QTest::addRow("a keyframe by its own selector") << "from" << false << QList<int>{6};
    QTest::addRow("declarations by their lines") << "padding" << true << QList<int>{4};
}

void TestRuleFilter::keepsInATree()
{
    QFETCH(QString, filter);
    QFETCH(bool, inProperties);
    QFETCH(QList<int>, kept);
    using namespace NestedSheets;
    const StyleSheet sheet({rule(0, ".btn", {"color=red"}), rule(1, "&:hover", {"color=blue"}), rule(1, "@media (x)"),
                            rule(2, "> .icon", {"margin=0"}), declarations(1, {"padding=0"}),
                            rule(0, "@keyframes spin"), rule(1, "from", {"opacity=0"}), rule(0, "p", {"a=b"})});
    const RuleFilter rules(filter, inProperties ? FilterScope::SelectorsAndProperties : FilterScope::Selectors);
    QCOMPARE(rules.apply(sheet), kept);
}

void TestRuleFilter::modelFollowsTheFilter()
{
    StyleDocument document;
    document.replaceSheet(ParseStyleText(QString::fromLatin1(SampleText)));
    RuleFilterModel model(&document);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &RuleFilterModel::filterChanged);

    QCOMPARE(model.rowCount(), 7);
    QVERIFY(!model.isFiltered());
    model.setFilter(RuleFilter(QStringLiteral("hover"), FilterScope::Selectors));
    QVERIFY(model.isFiltered());
    QCOMPARE(shownSelectors(model), (QStringList{".btn:hover", ".card .BTN-link:hover"}));
    QCOMPARE(model.ruleAt(1), 3);
    QCOMPARE(model.rowOf(3), 1);
    QCOMPARE(model.rowOf(0), -1);
    QCOMPARE(model.index(1, 0).data(RuleListModel::RuleIndexRole).toInt(), 3);
    QCOMPARE(changed.count(), 1);

    // Filtering never touches the sheet.
    QCOMPARE(document.ruleCount(), 7);
    QVERIFY(!document.isModified());

    model.setFilter(RuleFilter(QString(), FilterScope::Selectors));
    QVERIFY(!model.isFiltered());
    QCOMPARE(model.rowCount(), 7);
    QCOMPARE(model.ruleAt(6), 6);
}

void TestRuleFilter::explicitRules()
{
    StyleDocument document;
    document.replaceSheet(ParseStyleText(QString::fromLatin1(SampleText)));
    RuleFilterModel model(&document);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Out of range, repeated and unordered indexes are tolerated.
    model.setRules({6, 0, 99, -1, 0, 4}, QStringLiteral("#0d6efd"));
    QCOMPARE(shownSelectors(model), (QStringList{".btn", "a", "h1"}));
    QCOMPARE(model.label(), QStringLiteral("#0d6efd"));
    model.setRules({}, QStringLiteral("none"));
    QVERIFY(model.isFiltered());
    QCOMPARE(model.rowCount(), 0);
    model.clearFilter();
    QCOMPARE(model.rowCount(), 7);
    QVERIFY(model.label().isEmpty());
}

void TestRuleFilter::commandsWhileFiltered_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QList<int>>("rules");
    // The filter "btn" shows rules 0, 1, 2, 3 of the sample.
    QTest::addRow("inserted rule is shown")
        << "insert 2" << QStringList{".btn", ".btn-primary", "new", ".btn:hover", ".card .BTN-link:hover"}
        << QList<int>{0, 1, 2, 3, 4};
    QTest::addRow("insert after the shown rules shifts nothing")
        << "insert 7" << QStringList{".btn", ".btn-primary", ".btn:hover", ".card .BTN-link:hover", "new"}
        << QList<int>{0, 1, 2, 3, 7};
    QTest::addRow("removed shown rule leaves")
        << "remove 1" << QStringList{".btn", ".btn:hover", ".card .BTN-link:hover"} << QList<int>{0, 1, 2};
    QTest::addRow("removed hidden rule shifts the ones after")
        << "remove 0 then 3" << QStringList{".btn-primary", ".btn:hover", ".card .BTN-link:hover"}
        << QList<int>{0, 1, 2};
    QTest::addRow("moved down past hidden rules")
        << "move 0 5" << QStringList{".btn-primary", ".btn:hover", ".card .BTN-link:hover", ".btn"}
        << QList<int>{0, 1, 2, 5};
    QTest::addRow("moved up") << "move 6 1"
                              << QStringList{".btn", ".btn-primary", ".btn:hover", ".card .BTN-link:hover"}
                              << QList<int>{0, 2, 3, 4};
    QTest::addRow("renamed rule stays until the filter changes")
        << "rename 1" << QStringList{".btn", "renamed", ".btn:hover", ".card .BTN-link:hover"}
        << QList<int>{0, 1, 2, 3};
}

void TestRuleFilter::commandsWhileFiltered()
{
    QFETCH(QString, command);
    QFETCH(QStringList, shown);
    QFETCH(QList<int>, rules);
    StyleDocument document;
    document.replaceSheet(ParseStyleText(QString::fromLatin1(SampleText)));
    RuleFilterModel model(&document);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setFilter(RuleFilter(QStringLiteral("btn"), FilterScope::Selectors));

    const QStringList words = command.split(QLatin1Char(' '));
    if (words.at(0) == QLatin1String("insert")) {
        document.insertRule(words.at(1).toInt(), SelectorRule::makeRule(QStringLiteral("new")));
    } else if (words.at(0) == QLatin1String("remove")) {
        document.removeRule(words.at(1).toInt());
        if (words.size() > 3)
            document.removeRule(words.at(3).toInt());
    } else if (words.at(0) == QLatin1String("move")) {
        document.moveRule(words.at(1).toInt(), words.at(2).toInt());
    } else if (words.at(0) == QLatin1String("rename")) {
        document.renameRule(words.at(1).toInt(), QStringLiteral("renamed"));
    }
    QCOMPARE(shownSelectors(model), shown);
    QList<int> mapped;
    for (int row = 0; row < model.rowCount(); ++row) {
        mapped << model.ruleAt(row);
        QCOMPARE(document.rule(model.ruleAt(row)).selector, shown.at(row));
    }
    QCOMPARE(mapped, rules);
}

void TestRuleFilter::replacedSheet()
{
    StyleDocument document;
    document.replaceSheet(ParseStyleText(QString::fromLatin1(SampleText)));
    RuleFilterModel model(&document);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // A text filter applies to the new sheet.
    model.setFilter(RuleFilter(QStringLiteral("p"), FilterScope::Selectors));
    document.replaceSheet(ParseStyleText(QStringLiteral("p { } div { } span { }")));
    QVERIFY(model.isFiltered());
    QCOMPARE(shownSelectors(model), (QStringList{"p", "span"}));

    // A set of rules belongs to the sheet it was chosen in.
    model.setRules({0}, QStringLiteral("set"));
    QSignalSpy changed(&model, &RuleFilterModel::filterChanged);
    document.replaceSheet(ParseStyleText(QString::fromLatin1(SampleText)));
    QVERIFY(!model.isFiltered());
    QCOMPARE(model.rowCount(), 7);
    QCOMPARE(changed.count(), 1);
}

void TestRuleFilter::followsARenamedCustomProperty_data()
{
    QTest::addColumn<QString>("filter"); // "set:" and a label, or a text
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("shown");
    const QStringList users{":root", ".btn"};
    QTest::addRow("a set named after it") << "set:--brand" << "" << "--primary" << users;
    QTest::addRow("a text of its name") << "--brand" << "--primary" << "" << users;
    QTest::addRow("a set named otherwise") << "set:#0d6efd" << "" << "#0d6efd" << users;
    QTest::addRow("a text that only holds its name") << "--brand)" << "--brand)" << "" << QStringList{".btn"};
}

void TestRuleFilter::followsARenamedCustomProperty()
{
    QFETCH(QString, filter);
    QFETCH(QString, text);
    QFETCH(QString, label);
    QFETCH(QStringList, shown);
    StyleDocument document;
    document.replaceSheet(ParseStyleText(QStringLiteral(":root { --brand: #0d6efd; } .btn { color: var(--brand); } p { }")));
    RuleFilterModel model(&document);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    if (filter.startsWith(QLatin1String("set:")))
        model.setRules({0, 1}, filter.mid(4));
    else
        model.setFilter(RuleFilter(filter, FilterScope::SelectorsAndProperties));

    QCOMPARE(renameCustomProperty(document, QStringLiteral("--brand"), QStringLiteral("--primary")), 2);
    model.followRename(QStringLiteral("--brand"), QStringLiteral("--primary"));
    QCOMPARE(model.filter().text(), text);
    QCOMPARE(model.label(), label);
    QCOMPARE(shownSelectors(model), shown);
}

void TestRuleFilter::currentRuleLinesAreSeen()
{
    StyleDocument document;
    document.replaceSheet(ParseStyleText(QString::fromLatin1(SampleText)));
    document.setCurrentRule(6);
    document.setPropertyLine(0, QStringLiteral("color: teal"));
    RuleFilterModel model(&document);
    model.setFilter(RuleFilter(QStringLiteral("teal"), FilterScope::SelectorsAndProperties));
    QCOMPARE(shownSelectors(model), QStringList{"h1"});
}

QTEST_GUILESS_MAIN(TestRuleFilter)
#include "tst_rulefilter.moc"
