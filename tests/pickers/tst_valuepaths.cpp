/*
 * Tests the ways a user reaches a property value: double-clicking a choice in the third list,
 * double-clicking a line, and opening the context or Edit menu. ValuePaths joins the parts built
 * in init(): the document holds the lines and selection, the pickers hold the chosen property and
 * value, and the commands and dispatcher are passed in for the editing. Most tests load lines with
 * setLines(), trigger one entry point and check the lines, the modified flag or the menu actions.
 */
#include "app/catalogue/PickerController.h"
#include "app/catalogue/ValuePaths.h"
#include "app/editors/ColorChooser.h"
#include "app/commands/PropertyCommands.h"
#include "app/editors/ValueEditorDispatcher.h"
#include "core/sheet/StyleDocument.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include "TestSupport.h"
#include <QTimer>

using TestSupport::whenModal;

class TestValuePaths : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void plainChoiceReplacesWholeLine();
    void pickerPathNeedsSelector();
    void unknownPropertyEditsAsText();
    void contextMenuBelowLastLine();
    void contextMenuMarksImportantLine();
    void noContextMenuWithoutSelectors();
    void editMenuCheckMark();

private:
    void setLines(const QStringList &lines);
    void pick(const QString &category, const QString &property, const QString &choice);

    QWidget *m_window = nullptr;
    StyleDocument *m_doc = nullptr;
    QListWidget *m_lb1 = nullptr;
    QListWidget *m_lb2 = nullptr;
    QListWidget *m_lb3 = nullptr;
    PickerController *m_pickers = nullptr;
    PropertyCommands *m_commands = nullptr;
    ColorChooser *m_colors = nullptr;
    ValueEditorDispatcher *m_dispatcher = nullptr;
    ValuePaths *m_paths = nullptr;
};

void TestValuePaths::init()
{
    m_window = new QWidget;
    m_doc = new StyleDocument(m_window);
    m_lb1 = new QListWidget(m_window);
    m_lb2 = new QListWidget(m_window);
    m_lb3 = new QListWidget(m_window);
    m_pickers = new PickerController(*m_doc, m_lb1, m_lb2, m_lb3, new QLabel(m_window), m_window);
    m_commands = new PropertyCommands(m_window, *m_doc, *m_pickers, {});
    // Created without a parent, so cleanup() has to delete it.
    m_colors = new ColorChooser;
    ValueEditorDispatcher::Environment env;
    // Fixed answers replace the application state that the dispatcher would otherwise ask for.
    env.rgbColorNotation = [] { return false; };
    env.documentFileName = [] { return QStringLiteral("Untitled.css"); };
    m_dispatcher = new ValueEditorDispatcher(m_window, m_colors, env);
    m_paths = new ValuePaths(m_window, *m_doc, *m_pickers, *m_commands, *m_dispatcher);
}

void TestValuePaths::cleanup()
{
    // Users go before what they use: ValuePaths, built on the window, was given the dispatcher,
    // which in turn was given the colour chooser. The dispatcher also receives the window but is
    // deleted separately after it, so the window must not own it.
    delete m_window;
    delete m_dispatcher;
    delete m_colors;
}

void TestValuePaths::setLines(const QStringList &lines)
{
    StyleSheet sheet;
    sheet.rules << SelectorRule::makeRule(QStringLiteral("P"));
    m_doc->replaceSheet(sheet);
    m_doc->setCurrentRule(0);
    m_doc->setPropertyLines(lines);
    m_doc->SetModified(false);
}

void TestValuePaths::pick(const QString &category, const QString &property, const QString &choice)
{
    // The lists are set from left to right because each selection decides what the next list
    // contains. With no match, value(0) yields a null pointer instead of reading past the end of
    // the result.
    m_lb1->setCurrentItem(m_lb1->findItems(category, Qt::MatchExactly).value(0));
    m_lb2->setCurrentItem(m_lb2->findItems(property, Qt::MatchExactly).value(0));
    m_lb3->setCurrentItem(m_lb3->findItems(choice, Qt::MatchExactly).value(0));
}

void TestValuePaths::plainChoiceReplacesWholeLine()
{
    setLines({QStringLiteral("font-weight: normal !important"), QStringLiteral("margin: 0")});
    // No line is selected by hand: picking font-weight is enough to make its line the target of
    // the double-click, and the margin line is left alone.
    pick(QStringLiteral("Fonts"), QStringLiteral("font-weight"), QStringLiteral("bold"));
    m_paths->LB3DblClick();
    // The line keeps its importance marker.
    QCOMPARE(m_doc->propertyLines(), (QStringList{"font-weight: bold !important", "margin: 0"}));
    QVERIFY(m_doc->isModified());
}

void TestValuePaths::pickerPathNeedsSelector()
{
    setLines({});
    // The sheet still holds a rule, but none is current. That alone has to stop the double-click,
    // even though a complete choice is picked.
    m_doc->setCurrentRule(-1);
    pick(QStringLiteral("Fonts"), QStringLiteral("font-weight"), QStringLiteral("bold"));
    m_paths->LB3DblClick();
    QVERIFY(!m_doc->isModified());
}

// This property has no entry in the pickers, so a double-click on its line falls back to a plain
// text prompt that names the property.
void TestValuePaths::unknownPropertyEditsAsText()
{
    setLines({QStringLiteral("-moz-opacity: 0.5")});
    m_doc->setSelectedLine(0);
    QString prompt;
    whenModal(this, [&](QWidget *modal) {
        auto *box = qobject_cast<QInputDialog *>(modal);
        QVERIFY(box);
        prompt = box->labelText();
        box->setTextValue(QStringLiteral("0.7"));
        box->accept();
    });
    m_paths->BoxDblClick();
    QCOMPARE(prompt, QStringLiteral("Enter a new value for -moz-opacity:"));
    QCOMPARE(m_doc->propertyLines().first(), QStringLiteral("-moz-opacity: 0.7"));
}

void TestValuePaths::contextMenuBelowLastLine()
{
    setLines({QStringLiteral("color: red")});
    m_doc->setSelectedLine(0);
    QMenu menu;
    // This action is not among the PopupItems members, and it stays enabled because adding a
    // property needs no selected line.
    QAction *newProp = menu.addAction(QStringLiteral("New Property..."));
    // The initialisers run left to right and are matched by position, so the actions must follow
    // the member order of the struct.
    ValuePaths::PopupItems items{&menu, menu.addAction(QStringLiteral("Edit Property...")),
                                 menu.addAction(QStringLiteral("Edit Property Value Text...")),
                                 menu.addAction(QStringLiteral("Delete Property")),
                                 menu.addAction(QStringLiteral("Mark Important"))};
    QVERIFY(m_paths->BoxContextPopup(-1, items));
    QVERIFY(newProp->isEnabled());
    QVERIFY(!items.editProperty->isEnabled());
    QVERIFY(!items.editValueText->isEnabled());
    QVERIFY(!items.deleteProperty->isEnabled());
    QVERIFY(!items.markImportant->isEnabled());
    QCOMPARE(m_doc->selectedLine(), -1);
}

void TestValuePaths::contextMenuMarksImportantLine()
{
    setLines({QStringLiteral("margin: 0"), QStringLiteral("color: red !important")});
    QMenu menu;
    ValuePaths::PopupItems items{&menu, menu.addAction(QStringLiteral("a")), menu.addAction(QStringLiteral("b")),
                                 menu.addAction(QStringLiteral("c")), menu.addAction(QStringLiteral("d"))};
    QVERIFY(m_paths->BoxContextPopup(1, items));
    QVERIFY(items.markImportant->isChecked());
    QCOMPARE(m_doc->selectedLine(), 1);
    // Asking again for the unmarked row shows that the check mark is recomputed on each call, not
    // left over from row 1.
    QVERIFY(m_paths->BoxContextPopup(0, items));
    QVERIFY(!items.markImportant->isChecked());
}

void TestValuePaths::noContextMenuWithoutSelectors()
{
    m_doc->replaceSheet(StyleSheet());
    QMenu menu;
    // The actions can be null here because a sheet without rules is expected to be refused before
    // they are needed.
    ValuePaths::PopupItems items{&menu, nullptr, nullptr, nullptr, nullptr};
    QVERIFY(!m_paths->BoxContextPopup(-1, items));
}

void TestValuePaths::editMenuCheckMark()
{
    // The marker has to be recognised with a space after the exclamation mark and in capitals, as
    // CSS allows both.
    setLines({QStringLiteral("color: red ! IMPORTANT"), QStringLiteral("margin: 0")});
    QAction mark(QStringLiteral("&Mark Property Important"));
    m_paths->Edit1Click(&mark);
    QVERIFY(!mark.isChecked());
    m_doc->setSelectedLine(0);
    m_paths->Edit1Click(&mark);
    QVERIFY(mark.isChecked());
}

QTEST_MAIN(TestValuePaths)
#include "tst_valuepaths.moc"
