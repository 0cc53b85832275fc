/*
 * Drives the selector dialog with keys and clicks while it runs modally, covering its page for a
 * plain CSS selector and its page for a namespace and tag name. A test presets the dialog, then
 * gives runWith a body that acts on the open window. The run returns 0 for cancel, 1 for the
 * selector page and 2 for the custom tag page, and selectorText turns that number into the final
 * selector. Other tests look only at how the fields, OK buttons and example labels react to each
 * other.
 */
#include "app/commands/TRuleDlg.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "TestSupport.h"

#include <functional>

namespace {

// Runs the dialog modally and lets body act on it once it is up; body closes it.
int runWith(TRuleDlg &dialog, const std::function<void()> &body)
{
    // Has to be set up before the dialog runs, since that call returns only once the dialog is
    // closed. For the same reason the dialog and body can be captured by reference.
    TestSupport::whenModal(&dialog, [&](QWidget *) {
        // The focus checks in the bodies hold only while the window is active, so wait for that
        // first.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::activeModalWidget(), &dialog);
        body();
        // Some bodies only look at the fields and leave the dialog open; rejecting it here lets
        // the modal run end.
        if (dialog.isVisible())
            dialog.reject();
    });
    return dialog.RunSelectorDialog();
}

QAction *pseudoItem(TRuleDlg &dialog, const QString &caption)
{
    // Looks the item up by its exact caption. A caption that is not in the menu gives null, so the
    // caller checks before triggering.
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
        QCOMPARE(QApplication::focusWidget(), dialog.m_selectorField);
        // An empty selector name leaves both OK and the pseudo button disabled.
        QVERIFY(!dialog.m_selectorOk->isEnabled());
        QVERIFY(!dialog.butPS->isEnabled());
        QCOMPARE(dialog.edNamespace->text(), QStringLiteral("my"));

        // The namespace is already filled in, so switching pages puts the focus on the tag name.
        // With an empty namespace the focus goes there instead, as tagTypedBeforeNamespace shows.
        dialog.m_pages->setCurrentIndex(1);
        QCOMPARE(QApplication::focusWidget(), dialog.edTagname);
        QVERIFY(!dialog.m_customTagOk->isEnabled());
        QTest::keyClicks(dialog.edTagname, QStringLiteral("card"));
        QVERIFY(!dialog.m_usageExample->isHidden());
        // The label holds markup, so the angle brackets of the example are escaped while the bold
        // tags around it are not.
        QVERIFY(dialog.m_usageExample->text().contains(QLatin1String("<b>&lt;my:card&gt;</b>")));
        QVERIFY(dialog.m_customTagOk->isEnabled());
        // Return accepts the page it is pressed on, which gives 2 for this one.
        QTest::keyClick(dialog.edTagname, Qt::Key_Return);
    });
    QCOMPARE(result, 2);
    // The literal stands for my\:card. In CSS a bare colon would start a pseudo-class, so the one
    // between namespace and tag is escaped.
    QCOMPARE(dialog.selectorText(result), QStringLiteral("my\\:card"));
}

void TestRuleDlg::pseudoElementAppends()
{
    TRuleDlg dialog;
    dialog.presetForNew(QString());
    const int result = runWith(dialog, [&] {
        QTest::keyClicks(dialog.m_selectorField, QStringLiteral("P"));
        QVERIFY(dialog.butPS->isEnabled());
        QCOMPARE(dialog.butPS->menu()->actions().size(), 10);
        QAction *item = pseudoItem(dialog, QStringLiteral(":first-letter"));
        QVERIFY(item);
        // Takes the focus off the field first, so that the check below can show that choosing an
        // item does not pull it back.
        dialog.m_pages->setFocus();
        item->trigger();
        // The item's text goes after what is already typed: P becomes P:first-letter.
        QCOMPARE(dialog.m_selectorField->text(), QStringLiteral("P:first-letter"));
        QVERIFY(!dialog.m_selectorField->hasFocus());
        QTest::mouseClick(dialog.m_selectorOk, Qt::LeftButton);
    });
    QCOMPARE(result, 1);
    QCOMPARE(dialog.selectorText(result), QStringLiteral("P:first-letter"));
}

void TestRuleDlg::blankNameIsAccepted()
{
    TRuleDlg dialog;
    dialog.presetForNew(QString());
    const int result = runWith(dialog, [&] {
        QTest::keyClicks(dialog.m_selectorField, QStringLiteral("   "));
        // OK asks only for some text, so three spaces are enough, and they come back untrimmed.
        QVERIFY(dialog.m_selectorOk->isEnabled());
        QTest::keyClick(dialog.m_selectorField, Qt::Key_Return);
    });
    QCOMPARE(result, 1);
    QCOMPARE(dialog.selectorText(result), QStringLiteral("   "));
}

void TestRuleDlg::cancelGivesZero()
{
    TRuleDlg dialog;
    dialog.presetForNew(QString());
    const int result = runWith(dialog, [&] {
        // Enables OK on the first page, so the test would notice if Enter on the second page
        // reached it.
        QTest::keyClicks(dialog.m_selectorField, QStringLiteral("P"));
        // Enter on a page whose OK is disabled does nothing.
        dialog.m_pages->setCurrentIndex(1);
        QTest::keyClick(dialog.edNamespace, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QTest::keyClick(dialog.edNamespace, Qt::Key_Escape);
    });
    QCOMPARE(result, 0);
    // Result 0 gives an empty text even though P was typed in the field.
    QCOMPARE(dialog.selectorText(result), QString());
}

void TestRuleDlg::tagTypedBeforeNamespace()
{
    TRuleDlg dialog;
    dialog.setActivePage(TRuleDlg::Page::CustomTag);
    runWith(dialog, [&] {
        QCOMPARE(QApplication::focusWidget(), dialog.edNamespace);
        // The tag alone is not enough: without a namespace there is no example and no OK.
        QTest::keyClicks(dialog.edTagname, QStringLiteral("card"));
        QVERIFY(dialog.m_usageExample->isHidden());
        QVERIFY(!dialog.m_customTagOk->isEnabled());
        QTest::keyClicks(dialog.edNamespace, QStringLiteral("my"));
        QVERIFY(dialog.m_customTagOk->isEnabled());
        // Filling in the namespace enables OK but does not bring up the example; that waits for
        // the next change of the tag, when "s" makes it my:cards.
        QVERIFY(dialog.m_usageExample->isHidden());
        QTest::keyClicks(dialog.edTagname, QStringLiteral("s"));
        QVERIFY(!dialog.m_usageExample->isHidden());
        QVERIFY(dialog.m_usageExample->text().contains(QLatin1String("my:cards")));
    });
}

void TestRuleDlg::namespaceTypedBeforeTag()
{
    TRuleDlg dialog;
    dialog.setActivePage(TRuleDlg::Page::CustomTag);
    runWith(dialog, [&] {
        QTest::keyClicks(dialog.edNamespace, QStringLiteral("my"));
        // This example needs only the namespace, so it is up to date before a tag is typed.
        QVERIFY(dialog.m_namespaceExample->text().contains(QLatin1String("&lt;html xmlns:my&gt;")));
        QVERIFY(dialog.m_usageExample->isHidden());
        QTest::keyClicks(dialog.edTagname, QStringLiteral("c"));
        QVERIFY(!dialog.m_usageExample->isHidden());
        QVERIFY(dialog.m_customTagOk->isEnabled());
        // Blanking the namespace while the example shows runs the tag handler too,
        // which hides the example and leaves OK enabled.
        dialog.edNamespace->setText(QStringLiteral("  "));
        QVERIFY(dialog.m_usageExample->isHidden());
        QVERIFY(dialog.m_customTagOk->isEnabled());
        // With the example hidden the namespace handler alone decides: blanks disable OK,
        // and the next tag change enables it again.
        dialog.edNamespace->setText(QStringLiteral(" "));
        QVERIFY(!dialog.m_customTagOk->isEnabled());
        // The tag handler enables OK without regard to the blank namespace, but still keeps the
        // example hidden.
        QTest::keyClicks(dialog.edTagname, QStringLiteral("x"));
        QVERIFY(dialog.m_customTagOk->isEnabled());
        QVERIFY(dialog.m_usageExample->isHidden());
    });
}

void TestRuleDlg::renameCustomTag()
{
    TRuleDlg dialog;
    // The name is split at the escaped colon into my and box. The second argument is not used here
    // because the name brings its own namespace; renamePlainSelector shows the case where it is.
    dialog.presetForRename(QStringLiteral("my\\:box"), QStringLiteral("other"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Rename Style Selector"));
    const int result = runWith(dialog, [&] {
        QCOMPARE(dialog.activePage(), TRuleDlg::Page::CustomTag);
        QCOMPARE(dialog.edNamespace->text(), QStringLiteral("my"));
        QCOMPARE(dialog.edTagname->text(), QStringLiteral("box"));
        QCOMPARE(QApplication::focusWidget(), dialog.edTagname);
        QVERIFY(dialog.m_customTagOk->isEnabled());
        QVERIFY(!dialog.m_selectorOk->isEnabled());
        // The preset fills in both parts, so the example shows without any typing.
        QVERIFY(!dialog.m_usageExample->isHidden());
        // A rename may turn the tag into a plain selector.
        dialog.m_pages->setCurrentIndex(0);
        QTest::keyClicks(dialog.m_selectorField, QStringLiteral(".plain"));
        QTest::mouseClick(dialog.m_selectorOk, Qt::LeftButton);
    });
    // The page whose OK was clicked decides the result, not the page the rename started on.
    QCOMPARE(result, 1);
    QCOMPARE(dialog.selectorText(result), QStringLiteral(".plain"));
}

void TestRuleDlg::renamePlainSelector()
{
    TRuleDlg dialog;
    dialog.presetForRename(QStringLiteral(".note"), QStringLiteral("my"));
    QVERIFY(dialog.m_introLabel->text().startsWith(QLatin1String("Type a new name for the selector.")));
    runWith(dialog, [&] {
        QCOMPARE(dialog.activePage(), TRuleDlg::Page::CssSelector);
        // The whole old name is selected, so that typing replaces it.
        QCOMPARE(dialog.m_selectorField->selectedText(), QStringLiteral(".note"));
        QCOMPARE(QApplication::focusWidget(), dialog.m_selectorField);
        QVERIFY(dialog.m_selectorOk->isEnabled());
        // A plain selector has no namespace of its own, so the one passed in is offered on the
        // other page.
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
        QVERIFY(!dialog.m_namespaceExample->text().contains(QLatin1String("<img")));
        QVERIFY(!dialog.m_usageExample->text().contains(QLatin1String("<i>")));
        // Typed angle brackets must be escaped before they go into the label; otherwise <i> would
        // act as markup and vanish from the visible text.
        QVERIFY(dialog.m_usageExample->text().contains(QLatin1String("&lt;i&gt;t")));
    });
}

void TestRuleDlg::helpTopic()
{
    TRuleDlg dialog;
    QSignalSpy help(&dialog, &TRuleDlg::helpRequested);
    runWith(dialog, [&] {
        QTest::keyClick(dialog.m_selectorField, Qt::Key_F1);
        QTest::mouseClick(dialog.m_selectorHelp, Qt::LeftButton);
        dialog.m_pages->setCurrentIndex(1);
        QTest::mouseClick(dialog.m_customTagHelp, Qt::LeftButton);
    });
    // F1 and the help button of each page make three requests.
    QCOMPARE(help.count(), 3);
    QCOMPARE(help.first().first().toString(), QStringLiteral("NewSelectorDialog"));
}

QTEST_MAIN(TestRuleDlg)
#include "tst_ruledlg.moc"
