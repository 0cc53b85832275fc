/*
 * Drives three linked lists and a hint label through the picker controller, and checks that they
 * stay in step with the document's selected line in both directions. Qt Test runs init() and
 * cleanup() around every test function and data row, so no state carries over between cases. Tests
 * move the pickers with pick(), or select a line and call BoxClick(), then read the outcome back
 * through selectedOf() and the document.
 */
#include "app/catalogue/PickerController.h"
#include "core/sheet/StyleDocument.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

namespace {

QStringList itemsOf(const QListWidget &list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

// Qt tracks the current item and the selected state separately. A current row whose highlight has
// been cleared therefore gives an empty string here, as does a list with no current item.
QString selectedOf(const QListWidget &list)
{
    const QListWidgetItem *item = list.currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

} // namespace

class TestPickerController : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void resetShowsFonts();
    void whiteSpaceFollowsItsCategory_data();
    void whiteSpaceFollowsItsCategory();
    void pickingSelectsMatchingChoice_data();
    void pickingSelectsMatchingChoice();
    void pickingAbsentPropertyDeselectsLine();
    void boxClickBringsPickersToTheLine();
    void boxClickOnSecondDuplicateSelectsFirst();
    void boxClickOnUnknownPropertyLeavesPickers();
    void panelWidths();

private:
    void setLines(const QStringList &lines);
    void pick(const QString &category, const QString &property);

    StyleDocument *m_doc = nullptr;
    QListWidget *m_lb1 = nullptr;
    QListWidget *m_lb2 = nullptr;
    QListWidget *m_lb3 = nullptr;
    QLabel *m_label = nullptr;
    PickerController *m_pickers = nullptr;
};

void TestPickerController::init()
{
    m_doc = new StyleDocument;
    m_lb1 = new QListWidget;
    m_lb2 = new QListWidget;
    m_lb3 = new QListWidget;
    m_label = new QLabel;
    m_pickers = new PickerController(*m_doc, m_lb1, m_lb2, m_lb3, m_label);
}

void TestPickerController::cleanup()
{
    // The controller goes first, while the document and widgets it was given still exist. None of
    // these objects gets a parent in init(), so each one must be deleted here.
    delete m_pickers;
    delete m_lb1;
    delete m_lb2;
    delete m_lb3;
    delete m_label;
    delete m_doc;
}

void TestPickerController::setLines(const QStringList &lines)
{
    // The order matters: index 0 is valid only once the one-rule sheet is installed, and that rule
    // has to be current before the lines are set on it.
    StyleSheet sheet;
    sheet.rules << SelectorRule::makeRule(QStringLiteral("P"));
    m_doc->replaceSheet(sheet);
    m_doc->setCurrentRule(0);
    m_doc->setPropertyLines(lines);
}

// A failing QVERIFY returns from this helper only, so a missing name records a failure while the
// calling test runs on.
void TestPickerController::pick(const QString &category, const QString &property)
{
    const auto cats = m_lb1->findItems(category, Qt::MatchExactly);
    QVERIFY(!cats.isEmpty());
    m_lb1->setCurrentItem(cats.first());
    // Looked up only after the category is set, because the second list's contents depend on the
    // category.
    const auto props = m_lb2->findItems(property, Qt::MatchExactly);
    QVERIFY(!props.isEmpty());
    m_lb2->setCurrentItem(props.first());
}

void TestPickerController::resetShowsFonts()
{
    m_pickers->ResetPickers();
    QCOMPARE(selectedOf(*m_lb1), QStringLiteral("Fonts"));
    const QStringList props = itemsOf(*m_lb2);
    QCOMPARE(props.size(), 9);
    QCOMPARE(props.first(), QStringLiteral("font-family"));
    QCOMPARE(props.last(), QStringLiteral("font"));
    QCOMPARE(selectedOf(*m_lb2), QStringLiteral("font-family"));
    QCOMPARE(m_lb3->count(), 6);
    // The leading space belongs to the expected hint, since the comparison is exact.
    QCOMPARE(m_label->text(), QStringLiteral(" One or more font faces or generic names separated by commas."));
}

// The same property name appears under two categories with different choices, so the third list
// has to be chosen by category and property together, not by property name alone.
void TestPickerController::whiteSpaceFollowsItsCategory_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("choices");
    QTest::addRow("layout") << "Layout & Positioning" << QStringList{"Number..."};
    QTest::addRow("text") << "Text Formatting" << QStringList{"normal", "pre", "nowrap"};
}

void TestPickerController::whiteSpaceFollowsItsCategory()
{
    QFETCH(QString, category);
    QFETCH(QStringList, choices);
    pick(category, QStringLiteral("white-space"));
    QCOMPARE(itemsOf(*m_lb3), choices);
    if (category.startsWith(QLatin1String("Layout")))
        QCOMPARE(m_label->text(), QStringLiteral(" Sets the spacing between elements."));
}

void TestPickerController::pickingSelectsMatchingChoice_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("choice");
    // "bold" is also the start of "bolder", so this row and the next together pin down that each
    // value ends on its own entry.
    QTest::addRow("last match wins") << "font-weight: bolder" << "Fonts" << "font-weight" << "bolder";
    QTest::addRow("bold") << "font-weight: bold" << "Fonts" << "font-weight" << "bold";
    QTest::addRow("capitalised choices never match") << "font-family: serif" << "Fonts" << "font-family"
                                                     << "Other Font...";
    // 120px is not a choice itself, so a measured value lands on "Number...", while auto in the
    // next row is found by its own text.
    QTest::addRow("number") << "width: 120px" << "Dimensions" << "width" << "Number...";
    QTest::addRow("auto") << "width: auto" << "Dimensions" << "width" << "auto";
    // The filter rows differ by the form of the value: glow(...) leads to "Advanced Filter...", a
    // progid: value to "Other Filter...", and the bare word gray to the entry of that name.
    QTest::addRow("advanced filter") << "filter: glow(strength=5,color=#FF0000)" << "Dynamic Content"
                                     << "filter" << "Advanced Filter...";
    QTest::addRow("other filter") << "filter: progid:DXImageTransform.Microsoft.Alpha(opacity=50)"
                                  << "Dynamic Content" << "filter" << "Other Filter...";
    QTest::addRow("plain filter") << "filter: gray" << "Dynamic Content" << "filter" << "gray";
}

void TestPickerController::pickingSelectsMatchingChoice()
{
    QFETCH(QString, line);
    QFETCH(QString, category);
    QFETCH(QString, property);
    QFETCH(QString, choice);
    // The unrelated margin line takes index 0, so a selected line of 1 shows that the property was
    // really searched for.
    setLines({QStringLiteral("margin: 0"), line});
    pick(category, property);
    QCOMPARE(m_doc->selectedLine(), 1);
    QCOMPARE(selectedOf(*m_lb3), choice);
}

void TestPickerController::pickingAbsentPropertyDeselectsLine()
{
    setLines({QStringLiteral("margin: 0")});
    // Starting from a selected line makes the later -1 meaningful: picking a property the rule
    // lacks clears the selection.
    m_doc->setSelectedLine(0);
    pick(QStringLiteral("Fonts"), QStringLiteral("color"));
    QCOMPARE(m_doc->selectedLine(), -1);
}

void TestPickerController::boxClickBringsPickersToTheLine()
{
    // Puts the pickers on Fonts and font-family first, so all three lists have to move to reach
    // the expected state.
    m_pickers->ResetPickers();
    setLines({QStringLiteral("margin: 0"), QStringLiteral("white-space: pre")});
    m_doc->setSelectedLine(1);
    m_pickers->BoxClick();
    QCOMPARE(selectedOf(*m_lb1), QStringLiteral("Text Formatting"));
    QCOMPARE(selectedOf(*m_lb2), QStringLiteral("white-space"));
    QCOMPARE(selectedOf(*m_lb3), QStringLiteral("pre"));
}

void TestPickerController::boxClickOnSecondDuplicateSelectsFirst()
{
    setLines({QStringLiteral("color: red"), QStringLiteral("color: blue")});
    m_doc->setSelectedLine(1);
    m_pickers->BoxClick();
    QCOMPARE(m_doc->selectedLine(), 0);
}

// No picker entry exists for this name, so the pickers stay where ResetPickers() left them and the
// clicked line stays selected.
void TestPickerController::boxClickOnUnknownPropertyLeavesPickers()
{
    m_pickers->ResetPickers();
    setLines({QStringLiteral("-moz-opacity: 0.5")});
    m_doc->setSelectedLine(0);
    m_pickers->BoxClick();
    QCOMPARE(selectedOf(*m_lb1), QStringLiteral("Fonts"));
    QCOMPARE(selectedOf(*m_lb2), QStringLiteral("font-family"));
    QCOMPARE(m_doc->selectedLine(), 0);
}

void TestPickerController::panelWidths()
{
    QWidget panel;
    panel.resize(580, 175);
    m_lb1->setParent(&panel);
    m_lb2->setParent(&panel);
    m_lb3->setParent(&panel);
    // 580 does not divide by three: the first two lists get 580 / 3 = 193 and the last takes the
    // remainder, 580 - 386 = 194.
    m_pickers->Panel2Resize(580);
    QCOMPARE(m_lb1->geometry(), QRect(0, 0, 193, 175));
    QCOMPARE(m_lb2->geometry(), QRect(193, 0, 193, 175));
    QCOMPARE(m_lb3->geometry(), QRect(386, 0, 194, 175));
    // The lists must be detached before the local panel goes out of scope. It would otherwise
    // delete them as its children, and cleanup() would delete them again.
    m_lb1->setParent(nullptr);
    m_lb2->setParent(nullptr);
    m_lb3->setParent(nullptr);
}

QTEST_MAIN(TestPickerController)
#include "tst_pickercontroller.moc"
