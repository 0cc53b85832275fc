// Every dialog with help on F1 has a Help button (or says in its What's This where its
// help is), and both open the dialog's own page in the help window.
#include "app/app/TCSSWin.h"
#include "app/editors/ColorChooser.h"
#include "app/help/HelpWindow.h"
#include "core/sheet/PropertyLineModel.h"
#include "core/sheet/RuleListModel.h"
#include "core/sheet/StyleDocument.h"

#include <QDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "TestSupport.h"
#include "WindowFixture.h"

#include <functional>
#include <memory>

// Each row opens one dialog through the window's own commands, asks for help by key and by button
// while the dialog is up, and compares the topics once it is closed.
class TestDialogHelp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void helpOpensTheDialogsTopic_data();
    void helpOpensTheDialogsTopic();

private:
    void setLines(const QStringList &lines);

    QTemporaryDir *m_dir = nullptr; // the fixture's
    // QPointer turns null by itself when the window is destroyed.
    QPointer<TCSSWin> m_window;
    WindowFixture m_fixture;
};

namespace {

// Matches the text without its mnemonic sign, so "&Help" is found as well. text() returns a copy,
// so the button keeps its label. Hidden buttons are passed over, and the result is null if none is
// left.
QPushButton *helpButtonOf(QWidget *dialog)
{
    const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    for (QPushButton *b : buttons) {
        if (b->isVisible() && b->text().remove(QLatin1Char('&')) == QLatin1String("Help"))
            return b;
    }
    return nullptr;
}

// The topic the help window shows after `ask`, with the window closed again.
QString topicShownBy(const std::function<void()> &ask)
{
    // Any help window left from before goes first, so the topic read below can only come from this
    // request. Deleting a null pointer does nothing.
    delete HelpWindow::instance();
    ask();
    // A text of its own tells a request that opened nothing from a button that was not there, for
    // which the caller's string stays empty.
    if (!HelpWindow::instance())
        return QStringLiteral("(no help window)");
    const QString topic = HelpWindow::instance()->topic();
    delete HelpWindow::instance();
    return topic;
}

} // namespace

void TestDialogHelp::initTestCase()
{
    WindowFixture::prepareApplication();
}

void TestDialogHelp::init()
{
    m_dir = m_fixture.begin();
    QVERIFY(m_dir);
    m_window = m_fixture.open(QString(), QSize(900, 700));
}

void TestDialogHelp::cleanup()
{
    m_fixture.close();
}

// One rule "P" with these lines, the first one selected.
void TestDialogHelp::setLines(const QStringList &lines)
{
    QList<PropertyEntry> entries;
    for (const QString &line : lines) {
        // Only the first colon separates name and value, so later ones stay in the value: "margin:
        // 2px" becomes "margin=2px".
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        entries << PropertyEntry(line.left(colon).trimmed() + QLatin1Char('=') + line.mid(colon + 1).trimmed());
    }
    StyleSheet sheet;
    sheet.rules << SelectorRule::makeRule(QStringLiteral("P"), entries);
    // This item has index 1, which the "edit item" command opens.
    sheet.rules << SelectorRule::makeVerbatim(RuleKind::AtBlock, QStringLiteral("@media print"),
                                              QStringLiteral("@media print { a { color: red } }"));
    m_window->document()->replaceSheet(sheet);
    // Rule and line are indexes into the new sheet, so they are chosen after it is in place. The
    // modified flag is cleared last, after every step that could set it.
    m_window->document()->setCurrentRule(0);
    m_window->document()->setSelectedLine(0);
    m_window->document()->SetModified(false);
}

void TestDialogHelp::helpOpensTheDialogsTopic_data()
{
    QTest::addColumn<QString>("line");    // the selected property line, if the dialog edits one
    QTest::addColumn<QString>("command"); // how the dialog is opened
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<bool>("button");     // false: the What's This names F1 instead

    QTest::addRow("Numeric Value") << "margin: 2px" << "edit line" << "Numeric Value" << "NumberDialog" << true;
    QTest::addRow("Edit Value") << "font: bold 12px Arial" << "edit line" << "Edit Value" << "EditValueDialog" << true;
    QTest::addRow("Edit Rule Text") << "" << "edit item" << "Edit Rule Text" << "RuleTextDialog" << true;
    QTest::addRow("Colour") << "" << "colour" << "Color" << "Overview" << true;
    QTest::addRow("Border") << "border: 1px solid red" << "edit line" << "Border" << "BorderDialog" << true;
    QTest::addRow("Font") << "font-family: Arial" << "edit line" << "Font" << "FontDialog" << true;
    QTest::addRow("Address") << "background-image: url('a.gif')" << "edit line" << "Image URL" << "URLDialog" << true;
    QTest::addRow("New Property") << "" << "new property" << "New Property" << "NewPropDialog" << true;
    QTest::addRow("New Selector") << "" << "new selector" << "New Style Selector" << "NewSelectorDialog" << true;
    QTest::addRow("Options") << "" << "options" << "Options" << "Options0" << true;
}

void TestDialogHelp::helpOpensTheDialogsTopic()
{
    QFETCH(QString, line);
    QFETCH(QString, command);
    QFETCH(QString, title);
    QFETCH(QString, topic);
    QFETCH(bool, button);
    // Checked before any dialog opens, so a page missing from the help itself is not mistaken for
    // a dialog that asks for the wrong one.
    QVERIFY(HelpWindow::hasTopic(topic));
    // Rows that edit no line still get one, so the window has a selected property in every row.
    setLines(line.isEmpty() ? QStringList{QStringLiteral("color: red")} : QStringList{line});

    QString seenTitle;
    QString byButton;
    QString byF1;
    QString whatsThis;
    bool answered = false;
    // Set up before the command runs, so the answer is already waiting when the dialog appears. It
    // only collects what it sees in the locals above, and these are compared after the dialog has
    // gone.
    TestSupport::whenModal(this, [&](QWidget *modal) {
        seenTitle = modal->windowTitle();
        whatsThis = modal->whatsThis();
        // F1 first, with the dialog the active window, as it is for the user.
        QApplication::setActiveWindow(modal);
        QVERIFY(QTest::qWaitForWindowActive(modal));
        // The key goes to the widget with the focus, as a real key press would, and to the dialog
        // itself if nothing in it has the focus.
        byF1 = topicShownBy([modal] {
            QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_F1);
        });
        if (QPushButton *help = helpButtonOf(modal))
            byButton = topicShownBy([help] { help->click(); });
        // Set only after both ways of asking have been tried, so the wait below cannot end with
        // half the results.
        answered = true;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    });

    // Only the colour row uses it, but it is declared outside the branch so that it lives until
    // the answer has been seen.
    ColorChooser chooser;
    if (command == QLatin1String("edit line"))
        m_window->BoxDblClick();
    else if (command == QLatin1String("edit item"))
        m_window->EditVerbatimItem(1);
    else if (command == QLatin1String("colour"))
        chooser.choose(m_window, 0xFF0000u, ColorDialogKind::Advanced);
    else if (command == QLatin1String("new property"))
        m_window->NewProperty1Click();
    else if (command == QLatin1String("new selector"))
        m_window->NewSelector1Click();
    else
        m_window->Options1Click();

    QTRY_VERIFY(answered);
    // The column may hold just a part of the title, since the check is for containment.
    QVERIFY2(seenTitle.contains(title), qPrintable(seenTitle));
    QCOMPARE(byF1, topic);
    if (button) {
        QCOMPARE(byButton, topic);
    } else {
        QVERIFY(byButton.isEmpty());
        QVERIFY2(whatsThis.contains(QLatin1String("F1")), qPrintable(whatsThis));
    }
}

QTEST_MAIN(TestDialogHelp)
#include "tst_dialoghelp.moc"
