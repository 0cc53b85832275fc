#include "commands/TRuleDlg.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs the dialog modally and lets body act on it once it is up; body closes it.
int runWith(TRuleDlg &dialog, const std::function<void()> &body)
{
    QTimer::singleShot(0, &dialog, [&] {
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::activeModalWidget(), &dialog);
        body();
        if (dialog.isVisible())
            dialog.reject();
    });
    return dialog.RunSelectorDialog();
}

QAction *pseudoItem(TRuleDlg &dialog, const QString &caption)
{
    for (QAction *action : dialog.butPS->menu()->actions()) {
        if (action->text() == caption)
            return action;
    }
    return nullptr;
}

} // namespace

class TestRuleDlg : public QObject
{
    Q_OBJECT
private slots:
    void newCustomTagWithSheetNamespace();
    void pseudoElementAppends();
    void blankNameIsAccepted();
    void cancelGivesZero();
    void tagTypedBeforeNamespace();
    void namespaceTypedBeforeTag();
    void renameCustomTag();
    void renamePlainSelector();
    void typedMarkupShowsAsText();
    void helpTopic();
};

void TestRuleDlg::newCustomTagWithSheetNamespace()
{
    TRuleDlg dialog;
    dialog.presetForNew(QStringLiteral("my"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("New Style Selector"));
    const int result = runWith(dialog, [&] {
        QCOMPARE(dialog.activePage(), TRuleDlg::Page::CssSelector);
        QCOMPARE(QApplication::focusWidget(), dialog.Edit1);
        QVERIFY(!dialog.Button1->isEnabled());
        QVERIFY(!dialog.butPS->isEnabled());
        QCOMPARE(dialog.edNamespace->text(), QStringLiteral("my"));

        dialog.PageControl1->setCurrentIndex(1);
        QCOMPARE(QApplication::focusWidget(), dialog.edTagname);
        QVERIFY(!dialog.Button4->isEnabled());
        QTest::keyClicks(dialog.edTagname, QStringLiteral("card"));
        QVERIFY(!dialog.Label7->isHidden());
        QVERIFY(dialog.Label7->text().contains(QLatin1String("<b>&lt;my:card&gt;</b>")));
        QVERIFY(dialog.Button4->isEnabled());
        QTest::keyClick(dialog.edTagname, Qt::Key_Return);
    });
    QCOMPARE(result, 2);
    QCOMPARE(dialog.selectorText(result), QStringLiteral("my\\:card"));
}

void TestRuleDlg::pseudoElementAppends()
{
    TRuleDlg dialog;
    dialog.presetForNew(QString());
    const int result = runWith(dialog, [&] {
        QTest::keyClicks(dialog.Edit1, QStringLiteral("P"));
        QVERIFY(dialog.butPS->isEnabled());
        QCOMPARE(dialog.butPS->menu()->actions().size(), 10);
        QAction *item = pseudoItem(dialog, QStringLiteral(":first-letter"));
        QVERIFY(item);
        dialog.PageControl1->setFocus();
        item->trigger();
        QCOMPARE(dialog.Edit1->text(), QStringLiteral("P:first-letter"));
        QVERIFY(!dialog.Edit1->hasFocus());
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    });
    QCOMPARE(result, 1);
    QCOMPARE(dialog.selectorText(result), QStringLiteral("P:first-letter"));
}

void TestRuleDlg::blankNameIsAccepted()
{
    TRuleDlg dialog;
    dialog.presetForNew(QString());
    const int result = runWith(dialog, [&] {
        QTest::keyClicks(dialog.Edit1, QStringLiteral("   "));
        QVERIFY(dialog.Button1->isEnabled());
        QTest::keyClick(dialog.Edit1, Qt::Key_Return);
    });
    QCOMPARE(result, 1);
    QCOMPARE(dialog.selectorText(result), QStringLiteral("   "));
}

void TestRuleDlg::cancelGivesZero()
{
    TRuleDlg dialog;
    dialog.presetForNew(QString());
    const int result = runWith(dialog, [&] {
        QTest::keyClicks(dialog.Edit1, QStringLiteral("P"));
        // Enter on a page whose OK is disabled does nothing.
        dialog.PageControl1->setCurrentIndex(1);
        QTest::keyClick(dialog.edNamespace, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QTest::keyClick(dialog.edNamespace, Qt::Key_Escape);
    });
    QCOMPARE(result, 0);
    QCOMPARE(dialog.selectorText(result), QString());
}

void TestRuleDlg::tagTypedBeforeNamespace()
{
    TRuleDlg dialog;
    dialog.setActivePage(TRuleDlg::Page::CustomTag);
    runWith(dialog, [&] {
        QCOMPARE(QApplication::focusWidget(), dialog.edNamespace);
        QTest::keyClicks(dialog.edTagname, QStringLiteral("card"));
        QVERIFY(dialog.Label7->isHidden());
        QVERIFY(!dialog.Button4->isEnabled());
        QTest::keyClicks(dialog.edNamespace, QStringLiteral("my"));
        QVERIFY(dialog.Button4->isEnabled());
        QVERIFY(dialog.Label7->isHidden());
        QTest::keyClicks(dialog.edTagname, QStringLiteral("s"));
        QVERIFY(!dialog.Label7->isHidden());
        QVERIFY(dialog.Label7->text().contains(QLatin1String("my:cards")));
    });
}

void TestRuleDlg::namespaceTypedBeforeTag()
{
    TRuleDlg dialog;
    dialog.setActivePage(TRuleDlg::Page::CustomTag);
    runWith(dialog, [&] {
        QTest::keyClicks(dialog.edNamespace, QStringLiteral("my"));
        QVERIFY(dialog.Label5->text().contains(QLatin1String("&lt;html xmlns:my&gt;")));
        QVERIFY(dialog.Label7->isHidden());
        QTest::keyClicks(dialog.edTagname, QStringLiteral("c"));
        QVERIFY(!dialog.Label7->isHidden());
        QVERIFY(dialog.Button4->isEnabled());
        // Blanking the namespace while the example shows runs the tag handler too,
        // which hides the example and leaves OK enabled.
        dialog.edNamespace->setText(QStringLiteral("  "));
        QVERIFY(dialog.Label7->isHidden());
        QVERIFY(dialog.Button4->isEnabled());
        // With the example hidden the namespace handler alone decides: blanks disable OK,
        // and the next tag change enables it again.
        dialog.edNamespace->setText(QStringLiteral(" "));
        QVERIFY(!dialog.Button4->isEnabled());
        QTest::keyClicks(dialog.edTagname, QStringLiteral("x"));
        QVERIFY(dialog.Button4->isEnabled());
        QVERIFY(dialog.Label7->isHidden());
    });
}

void TestRuleDlg::renameCustomTag()
{
    TRuleDlg dialog;
    dialog.presetForRename(QStringLiteral("my\\:box"), QStringLiteral("other"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Rename Style Selector"));
    const int result = runWith(dialog, [&] {
        QCOMPARE(dialog.activePage(), TRuleDlg::Page::CustomTag);
        QCOMPARE(dialog.edNamespace->text(), QStringLiteral("my"));
        QCOMPARE(dialog.edTagname->text(), QStringLiteral("box"));
        QCOMPARE(QApplication::focusWidget(), dialog.edTagname);
        QVERIFY(dialog.Button4->isEnabled());
        QVERIFY(!dialog.Button1->isEnabled());
        QVERIFY(!dialog.Label7->isHidden());
        // A rename may turn the tag into a plain selector.
        dialog.PageControl1->setCurrentIndex(0);
        QTest::keyClicks(dialog.Edit1, QStringLiteral(".plain"));
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    });
    QCOMPARE(result, 1);
    QCOMPARE(dialog.selectorText(result), QStringLiteral(".plain"));
}

void TestRuleDlg::renamePlainSelector()
{
    TRuleDlg dialog;
    dialog.presetForRename(QStringLiteral(".note"), QStringLiteral("my"));
    QVERIFY(dialog.Label1->text().startsWith(QLatin1String("Type a new name for the selector.")));
    runWith(dialog, [&] {
        QCOMPARE(dialog.activePage(), TRuleDlg::Page::CssSelector);
        QCOMPARE(dialog.Edit1->selectedText(), QStringLiteral(".note"));
        QCOMPARE(QApplication::focusWidget(), dialog.Edit1);
        QVERIFY(dialog.Button1->isEnabled());
        QCOMPARE(dialog.edNamespace->text(), QStringLiteral("my"));
    });
}

void TestRuleDlg::typedMarkupShowsAsText()
{
    TRuleDlg dialog;
    dialog.setActivePage(TRuleDlg::Page::CustomTag);
    runWith(dialog, [&] {
        QTest::keyClicks(dialog.edNamespace, QStringLiteral("<img src=x>"));
        QTest::keyClicks(dialog.edTagname, QStringLiteral("<i>t"));
        QVERIFY(!dialog.Label5->text().contains(QLatin1String("<img")));
        QVERIFY(!dialog.Label7->text().contains(QLatin1String("<i>")));
        QVERIFY(dialog.Label7->text().contains(QLatin1String("&lt;i&gt;t")));
    });
}

void TestRuleDlg::helpTopic()
{
    TRuleDlg dialog;
    QSignalSpy help(&dialog, &TRuleDlg::helpRequested);
    runWith(dialog, [&] {
        QTest::keyClick(dialog.Edit1, Qt::Key_F1);
        QTest::mouseClick(dialog.Button3, Qt::LeftButton);
        dialog.PageControl1->setCurrentIndex(1);
        QTest::mouseClick(dialog.Button6, Qt::LeftButton);
    });
    QCOMPARE(help.count(), 3);
    QCOMPARE(help.first().first().toString(), QStringLiteral("NewSelectorDialog"));
}

QTEST_MAIN(TestRuleDlg)
#include "tst_ruledlg.moc"
