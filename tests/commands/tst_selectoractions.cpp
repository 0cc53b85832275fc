/*
 * Checks the actions that add and rename selectors and that enable the context menu items, working
 * on a real document. Before each test, init fills a new document with two rules, P and my\:box,
 * and leaves none selected. The actions open the selector dialog modally, so a test first
 * registers its reply with answerDialog, then calls the action and reads the document back.
 */
#include "app/commands/SelectorActions.h"
#include "app/commands/TRuleDlg.h"
#include "core/sheet/StyleDocument.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include "SheetText.h"
#include "TestSupport.h"

#include <functional>

namespace {

// Answers the selector dialog once it is up.
void answerDialog(const std::function<void(TRuleDlg *)> &answer)
{
    // The dialog does not exist yet, so the wait is on the application and the window is cast when
    // it appears. The answer is captured by copy because this function returns before the dialog
    // opens.
    TestSupport::whenModal(qApp, [answer](QWidget *modal) {
        auto *dialog = qobject_cast<TRuleDlg *>(modal);
        QVERIFY(dialog);
        answer(dialog);
    });
}

} // namespace

class TestSelectorActions : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newCustomTagTakesSheetNamespace();
    void cancelledNewChangesNothing();
    void renameKeepsEntries();
    void contextMenuEnabling();

private:
    std::unique_ptr<QWidget> m_window;
    StyleDocument *m_document = nullptr;
    SelectorActions *m_actions = nullptr;
};

void TestSelectorActions::init()
{
    m_window = std::make_unique<QWidget>();
    m_document = new StyleDocument(m_window.get());
    m_actions = new SelectorActions(m_document, m_window.get());
    StyleSheet sheet;
    sheet.rules << SelectorRule::makeRule(QStringLiteral("P"), {PropertyEntry(QStringLiteral("color=red"))})
                << SelectorRule::makeRule(QStringLiteral("my\\:box"));
    // Loading the sheet this way leaves the document unmodified, which the tests for cancelling
    // and renaming depend on.
    m_document->replaceSheet(sheet);
    m_window->show();
}

void TestSelectorActions::cleanup()
{
    m_window.reset();
}

void TestSelectorActions::newCustomTagTakesSheetNamespace()
{
    // The selected rule P has no namespace; the dialog's "my" comes from the other rule, my\:box.
    m_document->setCurrentRule(0);
    answerDialog([](TRuleDlg *dialog) {
        QCOMPARE(dialog->edNamespace->text(), QStringLiteral("my"));
        dialog->m_pages->setCurrentIndex(1);
        QTest::keyClicks(dialog->edTagname, QStringLiteral("card"));
        QTest::mouseClick(dialog->m_customTagOk, Qt::LeftButton);
    });
    m_actions->NewSelector1Click();
    QCOMPARE(selectors(*m_document), (QStringList{"P", "my\\:box", "my\\:card"}));
    // The new rule goes to the end, not after the selected rule 0, and becomes the current one.
    QCOMPARE(m_document->currentRule(), 2);
    QVERIFY(m_document->isModified());
}

void TestSelectorActions::cancelledNewChangesNothing()
{
    answerDialog([](TRuleDlg *dialog) {
        // Typed and then cancelled, so H1 must not reach the document.
        QTest::keyClicks(dialog->m_selectorField, QStringLiteral("H1"));
        dialog->m_selectorCancel->click();
    });
    m_actions->NewSelector1Click();
    QCOMPARE(selectors(*m_document), (QStringList{"P", "my\\:box"}));
    QVERIFY(!m_document->isModified());
}

void TestSelectorActions::renameKeepsEntries()
{
    // No answer is registered at this point, so a dialog opening here would hold up the test.
    m_actions->RenameSelector1Click(); // nothing selected: no dialog
    QVERIFY(!m_document->isModified());

    m_document->setCurrentRule(0);
    answerDialog([](TRuleDlg *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Rename Style Selector"));
        QCOMPARE(dialog->m_selectorField->selectedText(), QStringLiteral("P"));
        QTest::keyClicks(dialog->m_selectorField, QStringLiteral("P.note"));
        QTest::keyClick(dialog->m_selectorField, Qt::Key_Return);
    });
    m_actions->RenameSelector1Click();
    QCOMPARE(selectors(*m_document), (QStringList{"P.note", "my\\:box"}));
    // The entry was given as color=red and reads back as color: red; renaming changes the selector
    // and leaves the properties in place.
    QCOMPARE(m_document->propertyLines(), QStringList{"color: red"});
    QVERIFY(m_document->isModified());
}

void TestSelectorActions::contextMenuEnabling()
{
    QAction newSelector, rename, remove;
    // Disabled beforehand to show that the popup handler switches it on itself.
    newSelector.setEnabled(false);
    m_actions->PopupMenu1Popup(&newSelector, &rename, &remove);
    QVERIFY(newSelector.isEnabled());
    QVERIFY(!rename.isEnabled());
    QVERIFY(!remove.isEnabled());

    // A selected rule is what rename and remove need; with none selected both were disabled above.
    m_document->setCurrentRule(1);
    m_actions->PopupMenu1Popup(&newSelector, &rename, &remove);
    QVERIFY(rename.isEnabled());
    QVERIFY(remove.isEnabled());

    m_document->insertRule(2, SelectorRule::makeVerbatim(RuleKind::AtBlock, QStringLiteral("@media print"),
                                                         QStringLiteral("@media print { P { color: red } }")));
    m_document->setCurrentRule(2);
    m_actions->PopupMenu1Popup(&newSelector, &rename, &remove);
    // An at-rule kept as raw text enables rename too, although the selector dialog does not handle
    // it.
    QVERIFY(rename.isEnabled());
    QVERIFY(remove.isEnabled());
    // Renaming a kept-whole item is not the selector dialog's business.
    m_actions->RenameSelector1Click();
    QCOMPARE(m_document->rule(2).selector, QStringLiteral("@media print"));

    // Replacing the sheet with an empty one also drops the selection, so only adding remains
    // possible.
    m_document->replaceSheet(StyleSheet());
    m_actions->PopupMenu1Popup(&newSelector, &rename, &remove);
    QVERIFY(newSelector.isEnabled());
    QVERIFY(!rename.isEnabled());
    QVERIFY(!remove.isEnabled());
}

QTEST_MAIN(TestSelectorActions)
#include "tst_selectoractions.moc"
