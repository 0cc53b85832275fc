// The palette panel on the real window: opened from the View menu, entries asking for the
// rules that use them, colours replaced through the colour dialog, custom properties
// renamed, and var() resolved after property lines and in the colour editor.
#include "app/controls/PropertyLineDelegate.h"
#include "app/app/PropertyListView.h"
#include "app/app/TCSSWin.h"
#include "app/app/DocumentController.h"
#include "app/palette/PaletteController.h"
#include "app/search/SearchController.h"
#include "app/app/UndoHistory.h"
#include "app/color/TColorForm.h"
#include "app/palette/PalettePanel.h"
#include "core/search/RuleFilterModel.h"
#include "app/search/SelectorFilterBar.h"
#include "app/options/OptionsController.h"
#include "core/settings/SettingsStore.h"
#include "core/sheet/PropertyLineModel.h"
#include "core/sheet/RuleListModel.h"
#include "core/sheet/StyleDocument.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

#include "SheetText.h"
#include "TestSupport.h"
#include "WindowFixture.h"

#include <memory>

namespace {

// The tests count on these rules by number: 0 is :root, 1 .btn, 2 .link and 3 p. The blue stands
// in three of them in two spellings, --unused has no use and --missing no definition.
const QByteArray SheetFile = ":root { --brand: #0d6efd; --unused: 1px; }\n"
                             ".btn { color: var(--brand); background: #0d6efd; }\n"
                             ".link { color: #0D6EFD !important; border-color: var(--missing, red); }\n"
                             "p { color: white; }\n";

// Looks through the first column of the top level and gives null when the text is not there, which
// the tests also use to show that an entry has gone. The list owns the item, so it is looked up
// again after a change to the sheet.
QTreeWidgetItem *itemOf(QTreeWidget *list, const QString &text)
{
    const QList<QTreeWidgetItem *> found = list->findItems(text, Qt::MatchExactly, 0);
    return found.isEmpty() ? nullptr : found.constFirst();
}

void click(QTreeWidget *list, QTreeWidgetItem *item)
{
    // Scrolled into view first, because the click goes to the item's place on the viewport. The
    // item must not be null.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

} // namespace

// Every test gets a new window with SheetFile open from init(), and cleanup() closes it again, so
// edits and an opened panel do not carry over.
class TestPalettePanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensFromTheViewMenu();
    void pickingAnEntryAsksForItsRules_data();
    void pickingAnEntryAsksForItsRules();
    void replacesAColourThroughTheDialog_data();
    void replacesAColourThroughTheDialog();
    void renamesThroughTheDialog_data();
    void renamesThroughTheDialog();
    void resolvesVarAfterLinesAndInTheColourEditor();
    void followsTheDocumentWhileShown();
    void filterFollowsARename();
    void messageEndsWithTheSheet_data();
    void messageEndsWithTheSheet();

private:
    PalettePanel *openPanel();
    // Renames the custom property through the panel's dialog.
    void rename(PalettePanel *panel, const QString &from, const QString &to);

    QTemporaryDir *m_dir = nullptr; // the fixture's
    // Turns null by itself once the window is destroyed, so it does not dangle between tests.
    QPointer<TCSSWin> m_window;
    WindowFixture m_fixture;
};

void TestPalettePanel::initTestCase()
{
    WindowFixture::prepareApplication();
}

void TestPalettePanel::init()
{
    m_dir = m_fixture.begin();
    QVERIFY(m_dir);
    m_window = m_fixture.open(QString(), QSize(1000, 700));
    QVERIFY(m_fixture.openSheet(SheetFile));
}

void TestPalettePanel::cleanup()
{
    m_fixture.close();
}

PalettePanel *TestPalettePanel::openPanel()
{
    PalettePanel *panel = m_window->palette().palettePanel();
    // The menu action toggles the panel, so triggering it while the panel is shown would hide it.
    if (panel->isHidden())
        m_window->menuAction(QStringLiteral("ColorPalette1Click"))->trigger();
    return panel;
}

void TestPalettePanel::opensFromTheViewMenu()
{
    QAction *open = m_window->menuAction(QStringLiteral("ColorPalette1Click"));
    QVERIFY(m_window->menu(QStringLiteral("&View"))->actions().contains(open));
    // The panel exists before it is first shown, and the menu item starts unticked to match.
    PalettePanel *panel = m_window->palette().palettePanel();
    QVERIFY(panel->isHidden());
    QVERIFY(!open->isChecked());

    open->trigger();
    QVERIFY(panel->isVisible());
    QVERIFY(open->isChecked());
    QCOMPARE(panel->tabs()->count(), 2);
    QCOMPARE(panel->tabs()->tabText(0), QStringLiteral("Colours"));
    QCOMPARE(panel->tabs()->tabText(1), QStringLiteral("Custom Properties"));
    // By count: the blue of three rules first.
    QTreeWidget *colours = panel->colourList();
    // The three are the blue, white and the red that appears only as a fallback; both spellings of
    // the blue share one entry.
    QCOMPARE(colours->topLevelItemCount(), 3);
    QCOMPARE(colours->topLevelItem(0)->text(0), QStringLiteral("#0d6efd"));
    QCOMPARE(colours->topLevelItem(0)->text(1), QStringLiteral("3"));
    // The spellings are counted apart: lower case in rules 0 and 1, capitals in rule 2, which adds
    // up to the 3 in the count column.
    QCOMPARE(colours->topLevelItem(0)->text(3), QStringLiteral("#0d6efd (2), #0D6EFD (1)"));
    // The second order does not go by count, as white with a single use now stands before the blue
    // with three.
    panel->orderBox()->setCurrentIndex(1);
    QCOMPARE(colours->topLevelItem(0)->text(0), QStringLiteral("white"));

    QTreeWidget *properties = panel->propertyList();
    // --missing has an entry too, although the sheet only uses it.
    QCOMPARE(properties->topLevelItemCount(), 3);
    QCOMPARE(itemOf(properties, QStringLiteral("--brand"))->text(1), QStringLiteral("#0d6efd"));
    QCOMPARE(itemOf(properties, QStringLiteral("--brand"))->text(2), QStringLiteral(":root"));
    QCOMPARE(itemOf(properties, QStringLiteral("--unused"))->text(4), QStringLiteral("defined but never used"));
    QCOMPARE(itemOf(properties, QStringLiteral("--missing"))->text(4), QStringLiteral("used but never defined"));

    // Its own close button unticks the menu item.
    panel->close();
    QVERIFY(panel->isHidden());
    QVERIFY(!open->isChecked());
    // This shows the panel only if closing it really cleared the tick; with a stale tick the
    // trigger would untick the item instead.
    open->trigger();
    QVERIFY(panel->isVisible());
    open->trigger();
    QVERIFY(panel->isHidden());
}

void TestPalettePanel::pickingAnEntryAsksForItsRules_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QVector<int>>("rules");

    // The colour counts where it is written out: in the definition of --brand, in the background
    // of .btn and, in capitals, in .link.
    QTest::newRow("a colour in three rules") << 0 << "#0d6efd" << QVector<int>{0, 1, 2};
    QTest::newRow("a colour in one rule") << 0 << "white" << QVector<int>{3};
    // Rule 0 defines the property and rule 1 uses it; a pick asks for both kinds.
    QTest::newRow("a property defined and used") << 1 << "--brand" << QVector<int>{0, 1};
    QTest::newRow("a property never defined") << 1 << "--missing" << QVector<int>{2};
}

void TestPalettePanel::pickingAnEntryAsksForItsRules()
{
    QFETCH(int, tab);
    QFETCH(QString, entry);
    QFETCH(QVector<int>, rules);

    PalettePanel *panel = openPanel();
    // The entry's tab has to be in front before the click, since a list on the other tab is not
    // visible.
    panel->tabs()->setCurrentIndex(tab);
    QTreeWidget *list = tab == 0 ? panel->colourList() : panel->propertyList();
    QTreeWidgetItem *item = itemOf(list, entry);
    QVERIFY(item);
    QSignalSpy asked(panel, &PalettePanel::rulesRequested);
    click(list, item);
    // The click both makes the entry current and activates it, yet the rules may be asked for only
    // once.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.at(0).at(0).value<QVector<int>>(), rules);
    QCOMPARE(asked.at(0).at(1).toString(), entry);
    // Until the rule list filters, the window goes to the first of them.
    QCOMPARE(m_window->document()->currentRule(), rules.constFirst());
}

void TestPalettePanel::replacesAColourThroughTheDialog_data()
{
    QTest::addColumn<bool>("advanced");
    QTest::newRow("advanced colour dialog") << true;
    QTest::newRow("standard colour dialog") << false;
}

void TestPalettePanel::replacesAColourThroughTheDialog()
{
    QFETCH(bool, advanced);
    PalettePanel *panel = openPanel();
    // Set before the button is pressed, because this option decides which of the two dialogs
    // opens.
    m_window->options().settings().AdvancedColorDialog = advanced;
    StyleDocument *document = m_window->document();
    const QString original = sheetText(*document);
    QUndoStack *stack = m_window->undoHistory()->stack();
    // Taken before the replacement, so the check below holds whatever the stack already contains.
    const int steps = stack->count();
    panel->colourList()->setCurrentItem(itemOf(panel->colourList(), QStringLiteral("#0d6efd")));

    QString preset;
    // Arranged before the click, since the button's dialog is modal and the click does not return
    // until it is closed. By then preset holds the colour the dialog opened with.
    TestSupport::whenModal(this, [&preset](QWidget *modal) {
        if (auto *form = qobject_cast<TColorForm *>(modal)) {
            // currentHex() comes without the "#", and the other branch turns Qt's lower-case name
            // into capitals, so one expected text serves both dialogs.
            preset = QLatin1Char('#') + form->currentHex();
            form->SelectColor(colorFromRrggbb(0x0A58CA));
            form->accept();
        } else if (auto *dialog = qobject_cast<QColorDialog *>(modal)) {
            preset = dialog->currentColor().name().toUpper();
            dialog->setCurrentColor(QColor(0x0A, 0x58, 0xCA));
            dialog->accept();
        }
    });
    QTest::mouseClick(panel->replaceButton(), Qt::LeftButton);

    QCOMPARE(preset, QStringLiteral("#0D6EFD"));
    // Each place keeps its own letter case, #0a58ca twice and #0A58CA once, and the importance
    // stays. var(--brand) is left as it is, since only the definition behind it holds the colour.
    const QString replaced = QStringLiteral(
        ":root{--brand=#0a58ca;--unused=1px} .btn{color=var(--brand);background=#0a58ca} "
        ".link{color=#0A58CA !important;border-color=var(--missing, red)} p{color=white}");
    QCOMPARE(sheetText(*document), replaced);
    // Three places in three rules make a single undo step.
    QCOMPARE(stack->count(), steps + 1);
    QVERIFY(panel->messageLabel()->text().contains(QStringLiteral("3 places")));
    // The selection moves on to the new colour, whose entry takes the place of the old one.
    QCOMPARE(panel->colourList()->currentItem()->text(0), QStringLiteral("#0a58ca"));
    QVERIFY(!itemOf(panel->colourList(), QStringLiteral("#0d6efd")));

    m_window->Undo1Click();
    QCOMPARE(sheetText(*document), original);
    // The sheet is back at once, but the panel reads it again a little later, so the entry is
    // waited for.
    QTRY_VERIFY(itemOf(panel->colourList(), QStringLiteral("#0d6efd")));
}

void TestPalettePanel::renamesThroughTheDialog_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("warned");

    // The definition in :root and the use in .btn change; the colour written out beside that use
    // does not.
    QTest::newRow("a custom property name")
        << "--primary"
        << ":root{--primary=#0d6efd;--unused=1px} .btn{color=var(--primary);background=#0d6efd} "
           ".link{color=#0D6EFD !important;border-color=var(--missing, red)} p{color=white}"
        << false;
    // Without the leading dashes the name is refused. The expected text stays empty because a
    // warned row is compared with the original sheet.
    QTest::newRow("no custom property name") << "primary" << QString() << true;
}

void TestPalettePanel::renamesThroughTheDialog()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QFETCH(bool, warned);

    PalettePanel *panel = openPanel();
    panel->tabs()->setCurrentIndex(1);
    StyleDocument *document = m_window->document();
    const QString original = sheetText(*document);
    panel->propertyList()->setCurrentItem(itemOf(panel->propertyList(), QStringLiteral("--brand")));

    QString shown;
    bool warning = false;
    TestSupport::whenModal(this, [&, name, warned](QWidget *modal) {
        auto *box = qobject_cast<QInputDialog *>(modal);
        QVERIFY(box);
        shown = box->textValue();
        box->setTextValue(name);
        // A warning follows a name that is none.
        if (warned) {
            // The handler for the warning has to be in place before the input dialog is accepted,
            // because the warning opens while the button's click is still being handled.
            TestSupport::whenModal(this, [&warning](QWidget *next) {
                warning = qobject_cast<QMessageBox *>(next);
                // Accepted whatever its type, so a dialog of another kind shows up as a failed
                // check and does not leave the test waiting.
                static_cast<QDialog *>(next)->accept();
            });
        }
        box->accept();
    });
    QTest::mouseClick(panel->renameButton(), Qt::LeftButton);

    // The dialog opens with the present name filled in.
    QCOMPARE(shown, QStringLiteral("--brand"));
    QCOMPARE(warning, warned);
    QCOMPARE(sheetText(*document), warned ? original : expected);
    if (!warned)
        QCOMPARE(panel->propertyList()->currentItem()->text(0), name);
}

void TestPalettePanel::resolvesVarAfterLinesAndInTheColourEditor()
{
    StyleDocument *document = m_window->document();
    document->setCurrentRule(1);
    auto *delegate = qobject_cast<PropertyLineDelegate *>(m_window->Box()->itemDelegate());
    QVERIFY(delegate);
    QCOMPARE(delegate->resolvedText(document->propertyLines().at(0)), QStringLiteral("#0d6efd"));
    // A line without var() gives an empty text, so there is nothing to add after it.
    QCOMPARE(delegate->resolvedText(document->propertyLines().at(1)), QString());
    // The line need not be in the document. As --missing is undefined, its fallback red is the
    // answer.
    QCOMPARE(delegate->resolvedText(QStringLiteral("border-color: var(--missing, red)")), QStringLiteral("red"));

    // The colour editor opens on the colour the var() stands for, and Cancel writes nothing.
    document->setSelectedLine(0);
    QString preset;
    // The option for the dialog is not set here, so either kind is accepted; both are then
    // rejected the same way.
    TestSupport::whenModal(this, [&preset](QWidget *modal) {
        if (auto *form = qobject_cast<TColorForm *>(modal))
            preset = QLatin1Char('#') + form->currentHex();
        else if (auto *dialog = qobject_cast<QColorDialog *>(modal))
            preset = dialog->currentColor().name().toUpper();
        static_cast<QDialog *>(modal)->reject();
    });
    m_window->BoxDblClick();
    QCOMPARE(preset, QStringLiteral("#0D6EFD"));
    // The line still holds the var() and not the colour it resolved to.
    QCOMPARE(document->propertyLines().at(0), QStringLiteral("color: var(--brand)"));
}

void TestPalettePanel::followsTheDocumentWhileShown()
{
    PalettePanel *panel = openPanel();
    StyleDocument *document = m_window->document();
    // Rule 3 is the p rule, the only one with white, so changing its colour must remove that
    // entry.
    document->setCurrentRule(3);
    document->SetPropertyValue(QStringLiteral("color: "), QStringLiteral("#123456"));
    // The panel follows with a delay, so the new entry is waited for. The check for white needs no
    // wait of its own, as the same reading of the sheet drops it.
    QTRY_VERIFY(itemOf(panel->colourList(), QStringLiteral("#123456")));
    QVERIFY(!itemOf(panel->colourList(), QStringLiteral("white")));

    // Hidden, it waits to be shown before it reads the sheet again.
    m_window->menuAction(QStringLiteral("ColorPalette1Click"))->trigger();
    QVERIFY(panel->isHidden());
    document->SetPropertyValue(QStringLiteral("color: "), QStringLiteral("#654321"));
    // Leaves time for a delayed update to run. Without the wait the panel would count as stale in
    // any case, and the check would prove nothing.
    QTest::qWait(300);
    QVERIFY(panel->isStale());
    m_window->menuAction(QStringLiteral("ColorPalette1Click"))->trigger();
    // No wait here: showing the panel has to bring it up to date at once.
    QVERIFY(!panel->isStale());
    QVERIFY(itemOf(panel->colourList(), QStringLiteral("#654321")));
}

void TestPalettePanel::rename(PalettePanel *panel, const QString &from, const QString &to)
{
    panel->tabs()->setCurrentIndex(1);
    panel->propertyList()->setCurrentItem(itemOf(panel->propertyList(), from));
    // Set up before the button is pressed, as the click returns only after the dialog has closed.
    // The property named by "from" must be in the list, since the button works on the current
    // entry.
    TestSupport::whenModal(this, [to](QWidget *modal) {
        auto *box = qobject_cast<QInputDialog *>(modal);
        QVERIFY(box);
        box->setTextValue(to);
        box->accept();
    });
    QTest::mouseClick(panel->renameButton(), Qt::LeftButton);
}

// The rules shown for a custom property stay shown, under its new name, once it is renamed.
void TestPalettePanel::filterFollowsARename()
{
    PalettePanel *panel = openPanel();
    panel->tabs()->setCurrentIndex(1);
    click(panel->propertyList(), itemOf(panel->propertyList(), QStringLiteral("--brand")));
    // The click filters the rule list, and the bar names the property it is filtered by.
    QCOMPARE(m_window->filterBar()->label()->text(), QStringLiteral("--brand"));

    rename(panel, QStringLiteral("--brand"), QStringLiteral("--primary"));
    QCOMPARE(panel->propertyList()->currentItem()->text(0), QStringLiteral("--primary"));
    QVERIFY(m_window->filterBar()->label()->isVisible());
    QCOMPARE(m_window->filterBar()->label()->text(), QStringLiteral("--primary"));
    // The bar and the filter each carry the name, so both are checked; a rename that reached only
    // one would leave them apart.
    QCOMPARE(m_window->search().ruleFilter()->label(), QStringLiteral("--primary"));
    // The two rows are :root, which defines the property, and .btn, which uses it. Had the filter
    // kept the old name, no rule would match.
    QCOMPARE(m_window->search().ruleFilter()->rowCount(), 2);
}

void TestPalettePanel::messageEndsWithTheSheet_data()
{
    QTest::addColumn<QString>("command");
    QTest::addRow("another file opened") << "open";
    QTest::addRow("a new sheet") << "new";
    QTest::addRow("a sheet from the clipboard") << "clipboard";
}

// What the panel said about one sheet is not shown with the next.
void TestPalettePanel::messageEndsWithTheSheet()
{
    QFETCH(QString, command);
    PalettePanel *panel = openPanel();
    rename(panel, QStringLiteral("--brand"), QStringLiteral("--primary"));
    // A message has to be there first, or the empty label at the end would prove nothing.
    QVERIFY(panel->messageLabel()->text().contains(QStringLiteral("--primary")));
    // The rename changed the sheet. Cleared here so that putting another sheet in its place finds
    // no unsaved change to ask about.
    m_window->document()->SetModified(false);

    if (command == QLatin1String("open")) {
        QFile other(m_dir->filePath(QStringLiteral("other.css")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("a { color: red; }\n");
        // Closed before it is opened in the window, so that the text is on disk by then.
        other.close();
        QVERIFY(m_window->documents().OpenDocument(other.fileName()));
    } else if (command == QLatin1String("new")) {
        m_window->New1Click();
    } else {
        // The sheet is taken from the clipboard, so the text has to be there before the command
        // runs.
        QGuiApplication::clipboard()->setText(QStringLiteral("b { color: blue; }"));
        m_window->OpenFromClipboard1Click();
    }
    QCOMPARE(panel->messageLabel()->text(), QString());
}

// Creates a full widget application, which the window and its dialogs need. As in any test with
// its class in a source file, the moc output is included at the end.
QTEST_MAIN(TestPalettePanel)
#include "tst_palettepanel.moc"
