// Undo and redo on the real window: every command done, undone and redone, with the
// sheet and the selection (rule and line) compared at each step, and the save point.
#include "app/app/PropertyListView.h"
#include "app/app/SelectorListView.h"
#include "app/app/TCSSWin.h"
#include "app/app/DocumentController.h"
#include "app/app/PropertyController.h"
#include "app/app/SelectorController.h"
#include "app/import/ImportController.h"
#include "app/validation/TCSSVal.h"
#include "app/validation/ValidationController.h"
#include "app/app/UndoHistory.h"
#include "app/app/VerbatimTextDialog.h"
#include "app/commands/SelectorDragDrop.h"
#include "app/commands/TCSSPropDlg.h"
#include "app/commands/TRuleDlg.h"
#include "app/editors/NumberSpinBox.h"
#include "app/editors/TNumDlg.h"
#include "app/help/HelpWindow.h"
#include "app/import/TImportDlg.h"
#include "app/options/OptionsController.h"
#include "core/settings/SettingsStore.h"
#include "core/sheet/PropertyLineModel.h"
#include "core/sheet/RuleListModel.h"
#include "core/sheet/StyleDocument.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <QUndoView>

#include "SheetText.h"
#include "TestSupport.h"
#include "WindowFixture.h"

#include <memory>

namespace {

// Where the window shows the user to be: the selected selector and property line.
struct Where
{
    // Row in the selector list, counted from 0.
    int rule;
    // Row in the property list, or -1 when no line is selected.
    int line;
    bool operator==(const Where &o) const { return rule == o.rule && line == o.line; }
};

char *toString(const Where &w)
{
    return QTest::toString(QStringLiteral("rule %1 line %2").arg(w.rule).arg(w.line));
}

// What a test row can ask for. run() carries out each of these, and the format of its value
// argument depends on the command.
enum class Command {
    PickValue,
    DialogValue,
    EditValueText,
    NewProperty,
    DeleteProperty,
    DeleteKey,
    MarkImportant,
    NewSelector,
    RenameSelector,
    DeleteSelector,
    MoveSelector,
    DragProperty,
    EditItem,
    Import,
    OpenFromClipboard,
};

// Gives the rows that the tests refer to: 0 is body, 1 the @media block, 2 h1 and 3 .note. The
// @media block counts as one item and is kept as text, so changing this sheet means changing the
// row numbers and expected results below.
const char *const SheetFile = "body { color: black; margin: 0 }\n"
                              "@media print { p { color: red } }\n"
                              "h1 { font-size: 2em }\n"
                              ".note { padding: 1px }\n";

// Clicks the first visible, enabled button with this caption, ignoring mnemonic ampersands. If
// there is none the dialog is accepted directly, so the widget passed in must be a QDialog.
void pressButton(QWidget *dialog, const QString &caption)
{
    const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    for (QPushButton *b : buttons) {
        if (b->isVisible() && b->isEnabled() && b->text().remove(QLatin1Char('&')) == caption) {
            b->click();
            return;
        }
    }
    static_cast<QDialog *>(dialog)->accept();
}

// Scrolls first because visualItemRect() gives viewport coordinates, and a click on an item
// outside the visible part would miss. A failed check leaves only this helper; the calling
// function goes on.
void clickItem(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    list->scrollToItem(found.constFirst());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.constFirst()).center());
}

} // namespace

// Lets both types be used as test data columns and fetched with QFETCH. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Where)

class TestUndoRedo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void commandUndoneAndRedone_data();
    void commandUndoneAndRedone();
    void savePointDrivesTheModifiedFlag();
    void undoAllGivesBackTheSavedBytes_data();
    void undoAllGivesBackTheSavedBytes();
    void openAndNewStartAFreshHistory();
    void historyWindowListsTheSteps();

private:
    TCSSWin *makeWindow();
    void openSheet();
    Where where() const;
    void run(Command command, const QString &value);

    QTemporaryDir *m_dir = nullptr; // the fixture's
    // Turns null by itself when the window is deleted, so no stale pointer is carried into the
    // next test.
    QPointer<TCSSWin> m_window;
    WindowFixture m_fixture;
};

void TestUndoRedo::initTestCase()
{
    WindowFixture::prepareApplication();
}

// Qt Test calls this before each test function and each data row, so every row starts with its own
// begin() and no steps from the row before.
void TestUndoRedo::init()
{
    m_dir = m_fixture.begin();
    QVERIFY(m_dir);
}

// Runs after a failed test too, so the window is closed even when a check returned early.
void TestUndoRedo::cleanup()
{
    m_fixture.close();
}

// Opens the window with an empty file name; openSheet() supplies the content afterwards.
TCSSWin *TestUndoRedo::makeWindow()
{
    m_window = m_fixture.open(QString(), QSize(900, 700));
    return m_window;
}

void TestUndoRedo::openSheet()
{
    QVERIFY(m_fixture.openSheet(SheetFile));
}

// Reads the two list views rather than the document, so the tests compare what the user sees. The
// document's own current rule is checked separately.
Where TestUndoRedo::where() const
{
    return {m_window->LV1()->selectedRow(), m_window->Box()->selectedRow()};
}

// Carries out one command as the user would. For commands with a dialog, the answer is registered
// before the command is called, because the call blocks while the dialog is open. Checks inside an
// answer leave only that lambda, so a failure there does not stop run().
void TestUndoRedo::run(Command command, const QString &value)
{
    TCSSWin *w = m_window;
    StyleDocument *document = w->document();
    const auto answer = [w](std::function<void(QWidget *)> fill) { TestSupport::whenModal(w, std::move(fill)); };
    switch (command) {
    case Command::PickValue: {
        // One part for each list: "Fonts|font-weight|bold" clicks Fonts in LB1, font-weight in LB2
        // and bold in LB3, and the double-click handler then applies the choice.
        const QStringList path = value.split(QLatin1Char('|'));
        clickItem(w->LB1(), path.at(0));
        clickItem(w->LB2(), path.at(1));
        clickItem(w->LB3(), path.at(2));
        w->LB3DblClick();
        break;
    }
    case Command::DialogValue:
        answer([value](QWidget *dialog) {
            auto *numbers = qobject_cast<TNumDlg *>(dialog);
            QVERIFY(numbers);
            // Number and unit are separate fields, so "5" turns the selected margin into 5px.
            numbers->m_numberField->setText(value);
            numbers->m_unitBox->setEditText(QStringLiteral("Pixels (px)"));
            pressButton(dialog, QStringLiteral("OK"));
        });
        w->BoxDblClick();
        break;
    case Command::EditValueText:
        answer([value](QWidget *dialog) {
            qobject_cast<QInputDialog *>(dialog)->setTextValue(value);
            static_cast<QDialog *>(dialog)->accept();
        });
        w->EditPropertyValue1Click();
        break;
    case Command::NewProperty:
        answer([value](QWidget *dialog) {
            auto *d = qobject_cast<TCSSPropDlg *>(dialog);
            QVERIFY(d);
            // Split at the first colon: "color: navy" gives the name "color" and, once trimmed,
            // the value "navy". Further colons would stay in the value.
            d->m_nameField->setText(value.section(QLatin1Char(':'), 0, 0));
            d->m_valueField->setText(value.section(QLatin1Char(':'), 1).trimmed());
            pressButton(dialog, QStringLiteral("OK"));
        });
        w->NewProperty1Click();
        break;
    case Command::DeleteProperty:
        w->DeleteProperty1Click();
        break;
    case Command::DeleteKey:
        // Sends a real key press to the list, unlike DeleteProperty, which calls the handler
        // directly.
        w->Box()->setFocus();
        QTest::keyClick(w->Box(), Qt::Key_Delete);
        break;
    case Command::MarkImportant:
        w->MarkImportant1Click();
        break;
    case Command::NewSelector:
    case Command::RenameSelector:
        answer([value](QWidget *dialog) {
            auto *d = qobject_cast<TRuleDlg *>(dialog);
            QVERIFY(d);
            d->m_selectorField->setText(value);
            d->m_selectorOk->click();
        });
        // Both commands show the same dialog, so they share the answer and differ only in the
        // handler.
        if (command == Command::NewSelector)
            w->NewSelector1Click();
        else
            w->RenameSelector1Click();
        break;
    case Command::DeleteSelector:
        w->DeleteSelector1Click();
        break;
    case Command::MoveSelector:
    case Command::DragProperty: {
        SelectorDragDrop *drag = w->selectors().selectorDragDrop();
        // A selector and a property line travel through the same drop handler; the source decides
        // whether the rule is moved or the selected line is added to the target rule. The value is
        // the target row.
        const auto source = command == Command::MoveSelector ? SelectorDragDrop::Source::SelectorList
                                                             : SelectorDragDrop::Source::PropertyList;
        std::unique_ptr<QMimeData> data(drag->dragData(source));
        drag->LV1DragDrop(data.get(), value.toInt());
        break;
    }
    case Command::EditItem:
        answer([value](QWidget *dialog) {
            auto *d = qobject_cast<VerbatimTextDialog *>(dialog);
            QVERIFY(d);
            d->editor()->setPlainText(value);
            d->accept();
        });
        w->EditVerbatimItem(document->currentRule());
        break;
    case Command::Import: {
        // Written and closed before the import, so the whole text is on disk when it is read.
        QFile other(m_dir->filePath(QStringLiteral("other.css")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write(value.toUtf8());
        other.close();
        answer([](QWidget *dialog) {
            auto *d = qobject_cast<TImportDlg *>(dialog);
            QVERIFY(d);
            // Ticks every top-level entry, so all rules of the other file are imported.
            for (int i = 0; i < d->m_selectorList->topLevelItemCount(); ++i)
                d->m_selectorList->topLevelItem(i)->setCheckState(0, Qt::Checked);
            d->accept();
        });
        QVERIFY(w->imports().ImportStyleRulesFrom(other.fileName()));
        break;
    }
    case Command::OpenFromClipboard:
        QGuiApplication::clipboard()->setText(value);
        w->OpenFromClipboard1Click();
        break;
    }
}

void TestUndoRedo::commandUndoneAndRedone_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<Where>("start");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("after");

    const QString media = QStringLiteral("@media print { p { color: red } }");
    // Builds the expected sheet, one rule per line, in the form sheetText() gives. A row passes
    // only the rules its command changes; h1 and .note default to their opened state and the
    // @media text is fixed.
    const auto sheet = [media](const QString &body, const QString &h1 = QStringLiteral("h1{font-size=2em}"),
                               const QString &note = QStringLiteral(".note{padding=1px}")) {
        return QStringList{body, media, h1, note}.join(QLatin1Char('\n'));
    };

    // No line is selected, so font-weight goes after the existing two.
    QTest::newRow("picked value appends")
        << Command::PickValue << Where{0, -1} << "Fonts|font-weight|bold" << "Set font-weight"
        << sheet("body{color=black;margin=0;font-weight=bold}");
    QTest::newRow("dialog value replaces the line")
        << Command::DialogValue << Where{0, 1} << "5" << "Set margin" << sheet("body{color=black;margin=5px}");
    QTest::newRow("value text")
        << Command::EditValueText << Where{0, 0} << "blue" << "Edit Property Value"
        << sheet("body{color=blue;margin=0}");
    QTest::newRow("new property")
        << Command::NewProperty << Where{2, -1} << "color: navy" << "New Property"
        << sheet("body{color=black;margin=0}", "h1{font-size=2em;color=navy}");
    QTest::newRow("delete property")
        << Command::DeleteProperty << Where{0, 0} << "" << "Delete Property" << sheet("body{margin=0}");
    QTest::newRow("delete key on the last line")
        << Command::DeleteKey << Where{0, 1} << "" << "Delete Property" << sheet("body{color=black}");
    QTest::newRow("mark important")
        << Command::MarkImportant << Where{3, 0} << "" << "Mark Important"
        << sheet("body{color=black;margin=0}", "h1{font-size=2em}", ".note{padding=1px !important}");
    // The new rule goes to the end of the sheet even though row 0 is selected.
    QTest::newRow("new selector")
        << Command::NewSelector << Where{0, 1} << "P.tip" << "New Selector"
        << sheet("body{color=black;margin=0}") + "\nP.tip{}";
    QTest::newRow("rename selector")
        << Command::RenameSelector << Where{2, 0} << "h2" << "Rename Selector"
        << sheet("body{color=black;margin=0}", "h2{font-size=2em}");
    QTest::newRow("delete selector with an edited line")
        << Command::DeleteSelector << Where{0, 1} << "" << "Delete Selector"
        << QStringList{media, "h1{font-size=2em}", ".note{padding=1px}"}.join('\n');
    // The rule lands directly after the target: body dropped on row 2, which is h1, ends up
    // between h1 and .note.
    QTest::newRow("move selector down")
        << Command::MoveSelector << Where{0, 1} << "2" << "Move Selector"
        << QStringList{media, "h1{font-size=2em}", "body{color=black;margin=0}", ".note{padding=1px}"}.join('\n');
    // The same holds upwards: .note dropped on row 0 comes after body, not before it.
    QTest::newRow("move selector up")
        << Command::MoveSelector << Where{3, 0} << "0" << "Move Selector"
        << QStringList{"body{color=black;margin=0}", ".note{padding=1px}", media, "h1{font-size=2em}"}.join('\n');
    // The line is copied: body keeps its color and .note gains one at its end.
    QTest::newRow("drag property onto a selector")
        << Command::DragProperty << Where{0, 0} << "3" << "Drag Property"
        << sheet("body{color=black;margin=0}", "h1{font-size=2em}", ".note{padding=1px;color=black}");
    QTest::newRow("edit an item kept whole")
        << Command::EditItem << Where{1, -1} << "@media screen { p { color: blue } }" << "Edit Item"
        << QStringList{"body{color=black;margin=0}", "@media screen { p { color: blue } }", "h1{font-size=2em}",
                       ".note{padding=1px}"}.join('\n');
    // h1 already exists, so the imported color joins that rule; em is new and is appended to the
    // sheet.
    QTest::newRow("import merges and appends")
        << Command::Import << Where{0, 1} << "h1 { color: red }\nem { color: green }" << "Import Style Rules"
        << sheet("body{color=black;margin=0}", "h1{font-size=2em;color=red}") + "\nem{color=green}";
    // Replaces the whole sheet but still counts as one step, so a single undo must bring all four
    // rules back.
    QTest::newRow("open from the clipboard")
        << Command::OpenFromClipboard << Where{2, 0} << "a { color: red }" << "Open From Clipboard"
        << QStringLiteral("a{color=red}");
}

// Runs one command from a known selection, then goes back and forth over it, first through the
// handlers and then with the keyboard. Sheet text and selection are recorded before and after the
// command, and each undo or redo through a handler must reproduce both.
void TestUndoRedo::commandUndoneAndRedone()
{
    QFETCH(Command, command);
    QFETCH(Where, start);
    QFETCH(QString, value);
    QFETCH(QString, step);
    QFETCH(QString, after);

    TCSSWin *w = makeWindow();
    openSheet();
    StyleDocument *document = w->document();
    // The rule comes first, since the line number counts within the current rule.
    document->setCurrentRule(start.rule);
    document->setSelectedLine(start.line);
    // An edit on the line before the command, so that undo must keep it.
    if (command == Command::DeleteSelector) {
        // Commits the text the line already holds, so the sheet stays as opened. Clearing the
        // stack then makes the command the first step, as the check for a disabled Undo below
        // requires.
        document->setPropertyLine(1, QStringLiteral("margin: 0"));
        document->commitEdit();
        w->undoHistory()->stack()->clear();
    }
    QCOMPARE(where(), start);
    const QString before = sheetText(*document, QLatin1Char('\n'));
    QAction *undo = w->menuAction(QStringLiteral("Undo1Click"));
    QAction *redo = w->menuAction(QStringLiteral("Redo1Click"));
    QVERIFY(!undo->isEnabled());

    run(command, value);
    // Polled, so a command may finish its change after run() has returned.
    QTRY_COMPARE(sheetText(*document, QLatin1Char('\n')), after);
    // Only known after the command has run; redo has to lead back to this selection as well as to
    // the text.
    const Where done = where();
    QVERIFY(document->isModified());
    QCOMPARE(undo->text(), QStringLiteral("&Undo ") + step);
    QVERIFY(undo->isEnabled());
    QCOMPARE(w->toolButton(QStringLiteral("butUndo"))->toolTip(), QStringLiteral("Undo ") + step);

    // Clears the pickers, so that a current item found in LB2 after the undo was put there by the
    // undo and is not left over from the command.
    w->properties().ResetPickers();
    w->Undo1Click();
    QCOMPARE(sheetText(*document, QLatin1Char('\n')), before);
    QCOMPARE(where(), start);
    // The pickers follow the line the step went back to.
    if (start.line >= 0) {
        // LB2 holds bare property names, so "color: black" is cut at ": " and compared as "color".
        QVERIFY(w->LB2()->currentItem());
        QCOMPARE(w->LB2()->currentItem()->text(),
                 document->propertyLines().at(start.line).section(QStringLiteral(": "), 0, 0));
    }
    QCOMPARE(document->currentRule(), start.rule);
    QVERIFY(!document->isModified());
    // The command was the only step, so one undo must use up the history and also clear the
    // modified flag.
    QVERIFY(!undo->isEnabled());
    QCOMPARE(redo->text(), QStringLiteral("Red&o ") + step);

    w->Redo1Click();
    QCOMPARE(sheetText(*document, QLatin1Char('\n')), after);
    QCOMPARE(where(), done);
    QVERIFY(document->isModified());

    // Keyboard shortcut on the window, twice round.
    QApplication::setActiveWindow(w);
    // Shortcuts are delivered only to the active window, so the key presses wait for it.
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(sheetText(*document, QLatin1Char('\n')), before);
    QTest::keyClick(w, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(sheetText(*document, QLatin1Char('\n')), after);
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Shift+Z must redo just as Ctrl+Y does.
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(sheetText(*document, QLatin1Char('\n')), after);
}

// Three states are followed: opened, first (color changed) and second (margin changed too), with
// the save made at second. Only second may count as unmodified afterwards, so undoing to opened
// still reports changes, and redoing twice clears the flag.
void TestUndoRedo::savePointDrivesTheModifiedFlag()
{
    TCSSWin *w = makeWindow();
    openSheet();
    StyleDocument *document = w->document();
    const QString opened = sheetText(*document, QLatin1Char('\n'));
    document->setCurrentRule(0);
    // The property name is passed with its ": " separator.
    document->SetPropertyValue(QStringLiteral("color: "), QStringLiteral("red"));
    const QString first = sheetText(*document, QLatin1Char('\n'));
    document->SetPropertyValue(QStringLiteral("margin: "), QStringLiteral("1px"));
    const QString second = sheetText(*document, QLatin1Char('\n'));
    QVERIFY(document->isModified());

    QVERIFY(w->Save1Click());
    QVERIFY(!document->isModified());

    w->Undo1Click();
    QCOMPARE(sheetText(*document, QLatin1Char('\n')), first);
    QVERIFY(document->isModified());
    w->Undo1Click();
    QCOMPARE(sheetText(*document, QLatin1Char('\n')), opened);
    QVERIFY2(document->isModified(), "the save point is after the second step");
    w->Redo1Click();
    w->Redo1Click();
    QCOMPARE(sheetText(*document, QLatin1Char('\n')), second);
    QVERIFY(!document->isModified());

    // A new step after undoing past the save point leaves no way back to it.
    w->Undo1Click();
    // The history stands at first when this step is pushed, so it replaces the step that led to
    // the saved state. Undoing it returns to first, which was never saved, and the flag stays set.
    document->SetPropertyValue(QStringLiteral("margin: "), QStringLiteral("2px"));
    QVERIFY(document->isModified());
    w->Undo1Click();
    QCOMPARE(sheetText(*document, QLatin1Char('\n')), first);
    QVERIFY(document->isModified());
}

void TestUndoRedo::undoAllGivesBackTheSavedBytes_data()
{
    QTest::addColumn<bool>("asWritten");
    QTest::addRow("one rule per line") << false;
    // As written, undoing every edit gives back the file as it was read.
    QTest::addRow("as written") << true;
}

// Saves once for a baseline, makes six edits, undoes them all and saves again; both files must
// match byte for byte. This covers layout as well, which a comparison of sheetText() would not
// show.
void TestUndoRedo::undoAllGivesBackTheSavedBytes()
{
    QFETCH(bool, asWritten);
    TCSSWin *w = makeWindow();
    // Set before the sheet is opened, so that reading and saving both happen under the chosen
    // layout.
    w->options().settings().AsWrittenLayout = asWritten;
    // A failed check returns early, so the setting is put back by a guard rather than by a last
    // statement.
    const auto restore = qScopeGuard([w] { w->options().settings().AsWrittenLayout = false; });
    openSheet();
    StyleDocument *document = w->document();
    // The baseline is what a save produces, since only the as-written layout promises the original
    // text; that case is checked against SheetFile below.
    QVERIFY(w->Save1Click());
    const QString path = document->documentFileName();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    if (asWritten)
        QCOMPARE(saved, QByteArray(SheetFile));

    // Each command works on the result of the one before, so the order matters: the drop targets
    // and selections rely on the rule positions at that point.
    const QList<std::pair<Command, QString>> steps = {
        {Command::PickValue, "Fonts|font-weight|bold"}, {Command::MarkImportant, ""},
        {Command::DragProperty, "3"},                   {Command::DeleteProperty, ""},
        {Command::MoveSelector, "3"},                   {Command::NewSelector, "em"},
    };
    document->setCurrentRule(0);
    document->setSelectedLine(0);
    int count = 0;
    for (const auto &[command, value] : steps) {
        const int index = w->undoHistory()->stack()->index();
        if (command == Command::DragProperty || command == Command::DeleteProperty)
            document->setSelectedLine(0);
        run(command, value);
        // Each command must add exactly one step; otherwise the number of undos below would not
        // lead back to the start.
        QTRY_COMPARE(w->undoHistory()->stack()->index(), index + 1);
        ++count;
    }
    for (int i = 0; i < count; ++i)
        w->Undo1Click();
    QVERIFY(!document->isModified());
    QVERIFY(!w->menuAction(QStringLiteral("Undo1Click"))->isEnabled());
    // Undoing everything left the document unmodified, so the flag is set by hand before the
    // second save.
    document->SetModified(true);
    QVERIFY(w->Save1Click());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);
}

void TestUndoRedo::openAndNewStartAFreshHistory()
{
    TCSSWin *w = makeWindow();
    openSheet();
    StyleDocument *document = w->document();
    document->setCurrentRule(0);
    document->SetPropertyValue(QStringLiteral("color: "), QStringLiteral("red"));
    QVERIFY(w->undoHistory()->stack()->canUndo());
    // Leaves the edit on the stack but the document unmodified, so the sheet is reopened with no
    // unsaved changes pending.
    QVERIFY(w->Save1Click());

    openSheet();
    QVERIFY(!w->undoHistory()->stack()->canUndo());
    QVERIFY(!w->menuAction(QStringLiteral("Undo1Click"))->isEnabled());
    QVERIFY(!w->toolButton(QStringLiteral("butUndo"))->isEnabled());

    document->setCurrentRule(0);
    document->SetPropertyValue(QStringLiteral("color: "), QStringLiteral("blue"));
    // The blue edit is unsaved, so New asks first. The answer No is registered before the call and
    // drops the edit.
    TestSupport::whenModal(w, [](QWidget *box) {
        static_cast<QMessageBox *>(box)->button(QMessageBox::No)->click();
    });
    w->New1Click();
    QVERIFY(!document->isModified());
    QVERIFY(!w->undoHistory()->stack()->canUndo());
    // Stricter than canUndo(), which is also false when only redo steps remain.
    QCOMPARE(w->undoHistory()->stack()->count(), 0);
}

// Makes two steps, then jumps back over both at once through the list in the history window. A
// validation report is opened in between, to check that it does not outlive the sheet it
// describes.
void TestUndoRedo::historyWindowListsTheSteps()
{
    TCSSWin *w = makeWindow();
    openSheet();
    StyleDocument *document = w->document();
    document->setCurrentRule(0);
    document->SetPropertyValue(QStringLiteral("color: "), QStringLiteral("fff"));
    document->setSelectedLine(1);
    w->DeleteProperty1Click();
    // A report of the sheet as it is now; its findings point at rules by place.
    w->ValidateStyleSheet1Click();
    // The report must be showing now, or the last check of this test would pass without proving
    // anything.
    QVERIFY(w->validation().report() && w->validation().report()->isVisible());

    QAction *open = w->menuAction(QStringLiteral("UndoHistory1Click"));
    QVERIFY(w->menu(QStringLiteral("&View"))->actions().contains(open));
    open->trigger();
    QWidget *window = w->undoHistory()->window();
    QVERIFY(window && window->isVisible());
    auto *view = window->findChild<QUndoView *>();
    QVERIFY(view);
    // The empty state, then one row per step.
    QCOMPARE(view->model()->rowCount(), 3);
    QCOMPARE(view->model()->index(1, 0).data().toString(), QStringLiteral("Set color"));
    QCOMPARE(view->model()->index(2, 0).data().toString(), QStringLiteral("Delete Property"));

    // Choosing the first row goes back to the opened sheet.
    view->setCurrentIndex(view->model()->index(0, 0));
    // Both steps are undone by the one selection: the deleted margin is back, which makes two
    // entries, and color is black again.
    QCOMPARE(document->committedSheet().rules.at(0).entries.size(), 2);
    QCOMPARE(document->rule(0).entries.at(0).text(), QStringLiteral("color=black"));
    QVERIFY(!document->isModified());
    // Polled because the report may close a little later than the jump; being gone or merely
    // hidden both count.
    QTRY_VERIFY(!w->validation().report() || !w->validation().report()->isVisible());
}

// Supplies main() with a QApplication, which the widgets need.
QTEST_MAIN(TestUndoRedo)
#include "tst_undoredo.moc"
