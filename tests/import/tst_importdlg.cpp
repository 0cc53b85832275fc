/*
 * Drives a rule-import dialog with simulated clicks and keys and checks what it shows and hands
 * back. The tests fill the dialog through setImportRules(), mostly with the rules from
 * threeRules(), act on its widgets, then read the property list, the state of the import button
 * and checkedRules(). They reach the dialog's widgets directly as members, so renaming one breaks
 * them. Each test builds its own dialog, so no state passes between tests.
 */
#include "app/import/TImportDlg.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

#include "SheetText.h"
#include "TestSupport.h"

namespace {

QStringList listLines(const QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// Clicks the check box of a top-level row as a user would.
void clickCheckBox(QTreeWidget *tree, int row)
{
    // visualItemRect() answers in viewport coordinates, which is why the click goes to viewport()
    // and not to the tree. With a left edge of 0, a margin of 3 and an indicator 16 wide, the
    // click lands at x = 11, the middle of the box.
    const QRect rect = tree->visualItemRect(tree->topLevelItem(row));
    const int indicator = tree->style()->pixelMetric(QStyle::PM_IndicatorWidth);
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      QPoint(rect.left() + margin + indicator / 2, rect.center().y()));
    QCoreApplication::processEvents();
}

// The filter value holds both a colon and an equals sign, so the lines expected from the dialog
// show that only the first "=" parts name from value.
QList<SelectorRule> threeRules()
{
    return {SelectorRule::makeRule(QStringLiteral("P"), entries({"color=red", "filter=progid:A(opacity=50)"})),
            SelectorRule::makeRule(QStringLiteral("H2"), entries({"font-size=14pt"})),
            SelectorRule::makeRule(QStringLiteral("DIV"), entries({"margin=0"}))};
}

} // namespace

class TestImportDlg : public QObject
{
    Q_OBJECT
private slots:
    void listsRulesAndShowsFirst();
    void emptyListIsRefused();
    void importEnablingFollowsMouseAndSelectAll();
    void checkedRulesAndChoice();
    void help();
};

void TestImportDlg::listsRulesAndShowsFirst()
{
    TImportDlg dialog;
    QVERIFY(dialog.setImportRules(threeRules()));
    QCOMPARE(dialog.m_selectorList->topLevelItemCount(), 3);
    QCOMPARE(dialog.m_selectorList->topLevelItem(1)->text(0), QStringLiteral("H2"));
    QCOMPARE(dialog.m_selectorList->topLevelItem(0)->checkState(0), Qt::Unchecked);
    QCOMPARE(listLines(dialog.m_propertyList), (QStringList{"color: red", "filter: progid:A(opacity=50)"}));
    // Making another row current, without checking it, is enough to refill the property list.
    dialog.m_selectorList->setCurrentItem(dialog.m_selectorList->topLevelItem(2));
    QCOMPARE(listLines(dialog.m_propertyList), QStringList{"margin: 0"});
    QVERIFY(dialog.rbKeep->isChecked());
    QVERIFY(!dialog.m_importButton->isEnabled());
}

void TestImportDlg::emptyListIsRefused()
{
    TImportDlg dialog;
    QVERIFY(!dialog.setImportRules({}));
}

void TestImportDlg::importEnablingFollowsMouseAndSelectAll()
{
    TImportDlg dialog;
    dialog.setImportRules(threeRules());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // A click on the caption selects without checking.
    const QRect caption = dialog.m_selectorList->visualItemRect(dialog.m_selectorList->topLevelItem(1));
    // The click lands 20 pixels right of the row's centre, well away from the check box at its
    // left edge.
    QTest::mouseClick(dialog.m_selectorList->viewport(), Qt::LeftButton, {}, caption.center() + QPoint(20, 0));
    QCoreApplication::processEvents();
    QCOMPARE(dialog.m_selectorList->topLevelItem(1)->checkState(0), Qt::Unchecked);
    QVERIFY(!dialog.m_importButton->isEnabled());
    QCOMPARE(listLines(dialog.m_propertyList), QStringList{"font-size: 14pt"});

    clickCheckBox(dialog.m_selectorList, 1);
    QCOMPARE(dialog.m_selectorList->topLevelItem(1)->checkState(0), Qt::Checked);
    QVERIFY(dialog.m_importButton->isEnabled());
    clickCheckBox(dialog.m_selectorList, 1);
    QCOMPARE(dialog.m_selectorList->topLevelItem(1)->checkState(0), Qt::Unchecked);
    QVERIFY(!dialog.m_importButton->isEnabled());

    // Select-all must enable the button too, although no check box was clicked.
    QTest::mouseClick(dialog.butAll, Qt::LeftButton);
    QVERIFY(dialog.m_importButton->isEnabled());
    QCOMPARE(dialog.checkedRules().size(), 3);
}

void TestImportDlg::checkedRulesAndChoice()
{
    TImportDlg dialog;
    dialog.setImportRules(threeRules());
    // The handler has to be registered before exec(), which blocks until the dialog closes. Its
    // final Return key is what ends the dialog with Accepted.
    TestSupport::whenModal(&dialog, [&](QWidget *) {
        QCOMPARE(QApplication::activeModalWidget(), &dialog);
        // Row 2 is checked before row 0, yet P is expected ahead of DIV below: the result follows
        // list order, not click order.
        clickCheckBox(dialog.m_selectorList, 2);
        clickCheckBox(dialog.m_selectorList, 0);
        dialog.rbReplace->click();
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    const QList<SelectorRule> checked = dialog.checkedRules();
    QCOMPARE(checked.size(), 2);
    QCOMPARE(checked.at(0).selector, QStringLiteral("P"));
    QCOMPARE(checked.at(1).selector, QStringLiteral("DIV"));
    QCOMPARE(dialog.duplicates(), DuplicateProperties::Replace);
}

void TestImportDlg::help()
{
    TImportDlg dialog;
    dialog.setImportRules(threeRules());
    QSignalSpy help(&dialog, &TImportDlg::helpRequested);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // F1 is sent to the list, not to the dialog, so help must also work while a child widget
    // receives the key. Together with the button that makes two signals.
    QTest::keyClick(dialog.m_selectorList, Qt::Key_F1);
    QTest::mouseClick(dialog.m_helpButton, Qt::LeftButton);
    QCOMPARE(help.count(), 2);
    QCOMPARE(help.first().first().toString(), QStringLiteral("ImportDialog"));
}

QTEST_MAIN(TestImportDlg)
#include "tst_importdlg.moc"
