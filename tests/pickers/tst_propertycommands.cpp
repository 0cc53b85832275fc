/*
 * Runs the commands that add, edit, delete and mark a property against a one-rule document, then
 * compares the resulting lines and the modified flag. A command that opens a dialog does not
 * return until it is closed, so the tests register a whenModal() callback beforehand to fill in
 * and close it. Values needed afterwards are copied out inside that callback.
 */
#include "app/catalogue/PickerController.h"
#include "app/commands/PropertyCommands.h"
#include "app/commands/TCSSPropDlg.h"
#include "core/sheet/StyleDocument.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "TestSupport.h"
#include <QTimer>

using TestSupport::whenModal;

class TestPropertyCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newProperty_data();
    void newProperty();
    void newPropertyCancelChangesNothing();
    void editValueText_data();
    void editValueText();
    void deleteProperty();
    void markImportantTwice();
    void commandsNeedSelection();

private:
    void setLines(const QStringList &lines);

    // The only object cleanup() deletes. The list widgets and the label are its children and go
    // with it, and the other objects are handed the window when they are built.
    QWidget *m_window = nullptr;
    StyleDocument *m_doc = nullptr;
    PickerController *m_pickers = nullptr;
    PropertyCommands *m_commands = nullptr;
};

void TestPropertyCommands::init()
{
    m_window = new QWidget;
    m_doc = new StyleDocument(m_window);
    // No pointers to the lists or the label are kept, because no test here reads them; they are
    // there for the controller to work on.
    m_pickers = new PickerController(*m_doc, new QListWidget(m_window), new QListWidget(m_window),
                                     new QListWidget(m_window), new QLabel(m_window), m_window);
    m_commands = new PropertyCommands(m_window, *m_doc, *m_pickers, {});
}

void TestPropertyCommands::cleanup()
{
    delete m_window;
}

void TestPropertyCommands::setLines(const QStringList &lines)
{
    StyleSheet sheet;
    sheet.rules << SelectorRule::makeRule(QStringLiteral("P.note"));
    m_doc->replaceSheet(sheet);
    m_doc->setCurrentRule(0);
    m_doc->setPropertyLines(lines);
    // Comes last so that whatever the setup did to the flag is wiped, and a later isModified()
    // reflects the command alone.
    m_doc->SetModified(false);
}

// Every row starts from "Color: blue" and "margin: 0". Typing color replaces the stored Color line
// in place, whereas typing Color finds no match and appends. An empty name is accepted too and
// appends ": x".
void TestPropertyCommands::newProperty_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("expected");
    QTest::addRow("replaces lower-case match") << "color" << "red" << QStringList{"color: red", "margin: 0"};
    QTest::addRow("capital name appends") << "Color" << "red"
                                          << QStringList{"Color: blue", "margin: 0", "Color: red"};
    QTest::addRow("empty name") << "" << "x" << QStringList{"Color: blue", "margin: 0", ": x"};
}

void TestPropertyCommands::newProperty()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QStringList, expected);
    setLines({QStringLiteral("Color: blue"), QStringLiteral("margin: 0")});
    QString caption;
    whenModal(this, [&](QWidget *modal) {
        auto *dlg = qobject_cast<TCSSPropDlg *>(modal);
        // A failure here leaves only the lambda, not the test function.
        QVERIFY(dlg);
        // Read now because the dialog is finished by the time the command returns.
        caption = dlg->m_introLabel->text();
        dlg->m_nameField->setText(name);
        dlg->m_valueField->setText(value);
        dlg->accept();
    });
    m_commands->NewProperty1Click();
    QCOMPARE(caption, QStringLiteral("Add a new property for P.note"));
    QCOMPARE(m_doc->propertyLines(), expected);
    QVERIFY(m_doc->isModified());
}

void TestPropertyCommands::newPropertyCancelChangesNothing()
{
    setLines({QStringLiteral("margin: 0")});
    // The cast relies on the modal widget being a QDialog; it is not checked at run time.
    whenModal(this, [](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    m_commands->NewProperty1Click();
    QCOMPARE(m_doc->propertyLines(), QStringList{"margin: 0"});
    QVERIFY(!m_doc->isModified());
}

// The proposed column is the text the input box opens with, and result is the line afterwards. An
// empty answer leaves both line and flag untouched. A line without a colon proposes an empty value
// and gains the colon, so "abc" answered with 1 becomes "abc: 1".
void TestPropertyCommands::editValueText_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("modified");
    QTest::addRow("new value") << "font-family: Arial, sans-serif" << "Verdana" << "Arial, sans-serif"
                               << "font-family: Verdana" << true;
    QTest::addRow("empty answer") << "font-family: Arial" << "" << "Arial" << "font-family: Arial" << false;
    QTest::addRow("no colon") << "abc" << "1" << "" << "abc: 1" << true;
}

void TestPropertyCommands::editValueText()
{
    QFETCH(QString, line);
    QFETCH(QString, answer);
    QFETCH(QString, proposed);
    QFETCH(QString, result);
    QFETCH(bool, modified);
    setLines({line});
    // The command edits the selected line and does nothing when there is none.
    m_doc->setSelectedLine(0);
    QString seen;
    QString title;
    whenModal(this, [&](QWidget *modal) {
        auto *box = qobject_cast<QInputDialog *>(modal);
        QVERIFY(box);
        seen = box->textValue();
        title = box->windowTitle();
        box->setTextValue(answer);
        box->accept();
    });
    m_commands->EditPropertyValue1Click();
    QCOMPARE(title, QStringLiteral("Edit Value"));
    QCOMPARE(seen, proposed);
    QCOMPARE(m_doc->propertyLines().first(), result);
    QCOMPARE(m_doc->isModified(), modified);
}

void TestPropertyCommands::deleteProperty()
{
    setLines({QStringLiteral("color: red"), QStringLiteral("margin: 0")});
    m_doc->setSelectedLine(0);
    m_commands->DeleteProperty1Click();
    QCOMPARE(m_doc->propertyLines(), QStringList{"margin: 0"});
    // The selection is cleared, not passed on to the margin line that has moved up to index 0, so
    // another delete needs a new selection first.
    QCOMPARE(m_doc->selectedLine(), -1);
    QVERIFY(m_doc->isModified());
}

// The command is a toggle. The line is selected only once, so the second call also relies on the
// first one keeping the selection while it rewrites the text.
void TestPropertyCommands::markImportantTwice()
{
    setLines({QStringLiteral("color: red")});
    m_doc->setSelectedLine(0);
    m_commands->MarkImportant1Click();
    QCOMPARE(m_doc->propertyLines().first(), QStringLiteral("color: red !important"));
    QVERIFY(m_doc->isModified());
    m_commands->MarkImportant1Click();
    QCOMPARE(m_doc->propertyLines().first(), QStringLiteral("color: red"));
}

void TestPropertyCommands::commandsNeedSelection()
{
    setLines({QStringLiteral("color: red")});
    m_commands->DeleteProperty1Click();
    m_commands->MarkImportant1Click();
    // No whenModal() callback is registered, so if this call did open its input box, the test
    // would hang there instead of failing.
    m_commands->EditPropertyValue1Click();
    QCOMPARE(m_doc->propertyLines(), QStringList{"color: red"});
    QVERIFY(!m_doc->isModified());
}

QTEST_MAIN(TestPropertyCommands)
#include "tst_propertycommands.moc"
