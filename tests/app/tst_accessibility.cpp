/*
 * Opens the main window and the other windows one at a time and tests them as a keyboard or screen
 * reader user meets them. Two data-driven tests walk the widgets of each surface, one for
 * accessible names and one for texts that bypass translation. The rest drive the main window by
 * key presses and then look at focus or at the document. open() builds the surface for each test,
 * always with a main window on the two-rule sheet written by init(), and cleanup() takes
 * everything down again.
 */
#include "app/app/PropertyListView.h"
#include "app/app/SelectorListView.h"
#include "app/app/TCSSWin.h"
#include "app/app/UndoHistory.h"
#include "app/app/VerbatimTextDialog.h"
#include "app/color/TColorForm.h"
#include "app/commands/TCSSPropDlg.h"
#include "app/commands/TRuleDlg.h"
#include "core/desktop/FreedesktopAssociation.h"
#include "app/editors/HoverCheckBox.h"
#include "app/editors/TBorderDlg.h"
#include "app/editors/TFilterDlg.h"
#include "app/editors/TFontDlg.h"
#include "app/editors/TNumDlg.h"
#include "app/editors/TURLDlg.h"
#include "app/help/HelpWindow.h"
#include "app/import/TImportDlg.h"
#include "app/options/TVLOptDlg.h"
#include "core/settings/SettingsStore.h"
#include "core/sheet/PropertyLineModel.h"
#include "core/sheet/RuleListModel.h"
#include "core/sheet/StyleDocument.h"
#include "app/validation/TCSSVal.h"

#include "TestSupport.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

// The windows a user meets: the main window and every dialog it opens.
enum class Surface {
    // A new value needs a row in surfaceRows() to be tested and a case in open() to be built.
    MainWindow,
    NumberDialog,
    BorderDialog,
    FontDialog,
    UrlDialog,
    FilterDialog,
    SelectorDialog,
    PropertyDialog,
    OptionsDialog,
    ImportDialog,
    ValidationReport,
    ColorDialog,
    RuleTextDialog,
    HelpWindow,
    UndoHistory,
};

// Hands every text back marked, so that a text shown without the mark never went
// through a translation call.
class MarkingTranslator : public QTranslator
{
public:
    static constexpr QChar Open = QChar(0x2039);
    static constexpr QChar Close = QChar(0x203A);

    // QTranslator counts as empty until a catalogue is loaded, and this one loads none.
    bool isEmpty() const override { return false; }
    // Context and plural number are ignored: every lookup gets an answer, so no text falls back to
    // its bare source.
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        return Open + QString::fromUtf8(sourceText) + Close;
    }
};

// Words to translate: letters, and not a colour notation such as "#C0FFEE".
bool hasWords(const QString &text)
{
    // Texts such as "12" or "..." have no letters and need no mark; "10 px" has letters and does.
    static const QRegularExpression hexColor(QStringLiteral("^#[0-9A-Fa-f]{3,8}$"));
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); })
        && !hexColor.match(text.trimmed()).hasMatch();
}

// Widgets that show the catalogue's, the clock's or the fonts' names rather than the program's texts.
bool showsData(Surface surface, const QWidget *widget)
{
    if (surface == Surface::MainWindow)
        return widget->objectName() == QLatin1String("Label1") || widget->objectName() == QLatin1String("StatPanel3");
    return surface == Surface::FontDialog && qobject_cast<const HoverCheckBox *>(widget);
}

bool isMarked(const QString &text)
{
    // Looks anywhere in the text, not just at its ends, because a translated piece may be joined
    // with a number or a name.
    return text.contains(MarkingTranslator::Open) && text.contains(MarkingTranslator::Close);
}

// Parts of a composite control (the editor inside a spin box or combo box, the page
// inside the browser view) are named through the control itself.
bool insideCompositeControl(const QWidget *widget, const QWidget *top)
{
    // Starts at the parent, so a combo box or spin box is not inside itself and still gets
    // checked. The browser view is matched by class name, which needs no web engine header.
    for (const QWidget *p = widget->parentWidget(); p && p != top; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p)
            || p->inherits("QWebEngineView"))
            return true;
    }
    return false;
}

// Serves as the key for dropping duplicates too: two widgets with the same class, object name and
// button text are reported once.
QString describe(const QWidget *widget)
{
    QString text = QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char('/') + widget->objectName();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        text += QLatin1Char(' ') + button->text();
    return text;
}

// Runs check over the widgets as each page of every tab widget shows them.
void forEachPageState(QWidget *top, const std::function<void(QWidget *)> &check)
{
    // A widget can be checked many times: two tab widgets with 3 and 2 pages make 1 + 3 + 2 = 6
    // visits. The checks passed in must therefore cope with repeats.
    const QList<QTabWidget *> tabs = top->findChildren<QTabWidget *>();
    const auto visit = [&] {
        // Fetched anew on each visit, since turning a page may create widgets.
        QList<QWidget *> all = top->findChildren<QWidget *>();
        all.prepend(top);
        for (QWidget *w : all) {
            // isVisibleTo() leaves out what sits on a tab page not shown now; such widgets get
            // their turn when their page is current.
            if (w->isVisibleTo(top) || w == top)
                check(w);
        }
    };
    visit();
    for (QTabWidget *tab : tabs) {
        const int current = tab->currentIndex();
        for (int i = 0; i < tab->count(); ++i) {
            tab->setCurrentIndex(i);
            visit();
        }
        // Put back so that the next tab widget is walked with this one in its first state.
        tab->setCurrentIndex(current);
    }
}

void collectMenuTexts(const QMenu *menu, QStringList &unmarked)
{
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // Recent files and preview pages are the user's own names.
        if (action->data().isValid())
            continue;
        // The title of a submenu is the text of its action, so it is checked here before the call
        // goes down into the entries.
        if (hasWords(action->text()) && !isMarked(action->text()))
            unmarked << QStringLiteral("menu item ") + action->text();
        if (action->menu())
            collectMenuTexts(action->menu(), unmarked);
    }
}

} // namespace

// Lets addColumn() and QFETCH carry the enum. The macro has to stand at global scope, after the
// type.
Q_DECLARE_METATYPE(Surface)

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each data row, so every surface starts with a new
    // window.
    void initTestCase();
    void init();
    void cleanup();
    void everyControlHasAName_data();
    void everyControlHasAName();
    void textsGoThroughTranslation_data();
    void textsGoThroughTranslation();
    void tabReachesEveryList();
    void keysAloneSetAValue_data();
    void keysAloneSetAValue();
    void keysAloneRenameASelector();
    void keysAloneEditTheFocusedLine();

private:
    // Kept out of the slots, or Qt Test would run it as a test of its own.
    void surfaceRows();
    QWidget *open(Surface surface);

    WindowFixture m_fixture;
    // Borrowed: set by open(), while the fixture owns the window and deletes it in close().
    TCSSWin *m_window = nullptr;
    QTemporaryDir *m_dir = nullptr; // the fixture's
    // Owns the dialogs open() creates with new. The main, help and undo history windows are never
    // put here.
    std::unique_ptr<QWidget> m_dialog;
    std::unique_ptr<FreedesktopAssociation> m_association;
    // A member rather than a local of open(), because the options dialog is built with it and
    // stays open after open() returns.
    Settings m_settings;
    ValidationBounds m_bounds;
};

void TestAccessibility::initTestCase()
{
    // Has to come before the first window, so that settings are looked up in the test locations
    // from the start.
    WindowFixture::prepareApplication();
}

void TestAccessibility::init()
{
    m_dir = m_fixture.begin();
    QVERIFY(m_dir);
    // The keyboard tests count on this content: rule 0 is h1 and its only line is "color: red".
    QVERIFY(!m_fixture.writeFile(QStringLiteral("sheet.css"), "h1 { color: red; }\r\np { margin: 0; }\r\n").isEmpty());
}

void TestAccessibility::cleanup()
{
    // Dialogs go before the things they were built with: the options dialog got m_association, the
    // validation report the main window.
    m_dialog.reset();
    m_association.reset();
    m_fixture.close();
    m_window = nullptr;
}

void TestAccessibility::surfaceRows()
{
    QTest::addColumn<Surface>("surface");
    QTest::addRow("main window") << Surface::MainWindow;
    QTest::addRow("numeric value") << Surface::NumberDialog;
    QTest::addRow("border") << Surface::BorderDialog;
    QTest::addRow("font family") << Surface::FontDialog;
    QTest::addRow("URL") << Surface::UrlDialog;
    QTest::addRow("filter") << Surface::FilterDialog;
    QTest::addRow("new selector") << Surface::SelectorDialog;
    QTest::addRow("new property") << Surface::PropertyDialog;
    QTest::addRow("options") << Surface::OptionsDialog;
    QTest::addRow("import") << Surface::ImportDialog;
    QTest::addRow("validation report") << Surface::ValidationReport;
    QTest::addRow("colour") << Surface::ColorDialog;
    QTest::addRow("rule text") << Surface::RuleTextDialog;
    QTest::addRow("help") << Surface::HelpWindow;
    QTest::addRow("undo history") << Surface::UndoHistory;
}

// Built as the program builds it; shown, not run, so the test can look inside.
QWidget *TestAccessibility::open(Surface surface)
{
    // Needed for each surface, as the validation report and the undo history are made from the
    // main window.
    m_window = m_fixture.open(m_dir->filePath(QStringLiteral("sheet.css")));
    QWidget *top = nullptr;
    switch (surface) {
    case Surface::MainWindow:
        return m_window;
    case Surface::NumberDialog:
        top = new TNumDlg;
        break;
    case Surface::BorderDialog:
        top = new TBorderDlg;
        break;
    case Surface::FontDialog:
        top = new TFontDlg;
        break;
    case Surface::UrlDialog:
        top = new TURLDlg;
        break;
    case Surface::FilterDialog:
        top = new TFilterDlg;
        break;
    case Surface::SelectorDialog:
        top = new TRuleDlg;
        break;
    case Surface::PropertyDialog:
        top = new TCSSPropDlg(QStringLiteral("h1"), [](const QString &) {});
        break;
    case Surface::OptionsDialog: {
        FreedesktopAssociation::Paths paths;
        // Both folders lie in the test's directory, which keeps the association away from the
        // user's own configuration.
        paths.configHome = m_dir->filePath(QStringLiteral("config"));
        paths.dataHome = m_dir->filePath(QStringLiteral("data"));
        m_association = std::make_unique<FreedesktopAssociation>(paths, QStringLiteral("/usr/bin/velmara"));
        m_settings = Settings::defaults(m_dir->path());
        TVLOptDlg::Hooks hooks;
        hooks.applySkin = [](bool) {};
        hooks.clearHistories = [] {};
        hooks.browseTemplate = [] { return QString(); };
        hooks.showHelp = [](const QString &) {};
        top = new TVLOptDlg(m_settings, *m_association, QStringLiteral("/usr/bin/velmara"), hooks);
        // m_dialog owns the dialog. If closing deleted it as well, the reset in cleanup() would
        // delete it a second time.
        top->setAttribute(Qt::WA_DeleteOnClose, false);
        break;
    }
    case Surface::ImportDialog:
        top = new TImportDlg;
        break;
    case Surface::ValidationReport: {
        TCSSVal::Hooks hooks;
        // The hooks do nothing and defaultTop answers 0; the tests only look at the window's
        // widgets.
        hooks.locate = [](const TError &) {};
        hooks.recheck = [] {};
        hooks.help = [] {};
        hooks.defaultTop = [] { return 0; };
        auto *report = new TCSSVal(m_window, m_bounds, hooks);
        // Turned off for the same reason as in the options dialog: m_dialog does the deleting.
        report->setAttribute(Qt::WA_DeleteOnClose, false);
        top = report;
        break;
    }
    case Surface::ColorDialog:
        top = new TColorForm;
        break;
    case Surface::RuleTextDialog:
        top = new VerbatimTextDialog;
        break;
    case Surface::HelpWindow:
        HelpWindow::showTopic(QStringLiteral("Overview"));
        // Returned without passing through m_dialog, because the fixture's close() deletes the
        // help window.
        return HelpWindow::instance();
    case Surface::UndoHistory:
        return m_window->undoHistory()->showWindow(m_window);
    }
    // Takes ownership before the dialog is shown, so cleanup() removes it even when the test fails
    // later.
    m_dialog.reset(top);
    top->show();
    return top;
}

void TestAccessibility::everyControlHasAName_data()
{
    surfaceRows();
}

void TestAccessibility::everyControlHasAName()
{
    QFETCH(Surface, surface);
    QWidget *top = open(surface);
    QVERIFY(top);

    QStringList unnamed;
    forEachPageState(top, [&](QWidget *w) {
        // Only controls that Tab can stop at need a name. One with a focus proxy hands the focus
        // on, and the proxy is checked as a widget itself.
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || insideCompositeControl(w, top))
            return;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
        // A widget without an accessible interface counts as unnamed, as does a name made of
        // spaces.
        const QString name = face ? face->text(QAccessible::Name).trimmed() : QString();
        if (name.isEmpty() && !unnamed.contains(describe(w)))
            unnamed << describe(w);
    });
    QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("no accessible name: ") + unnamed.join(QStringLiteral(", "))));
}

void TestAccessibility::textsGoThroughTranslation_data()
{
    surfaceRows();
}

void TestAccessibility::textsGoThroughTranslation()
{
    QFETCH(Surface, surface);
    MarkingTranslator marking;
    // Installed before open(), since many texts are set while a window is being built and would
    // otherwise miss the mark.
    QCoreApplication::installTranslator(&marking);
    QWidget *top = open(surface);
    QVERIFY(top);

    QStringList unmarked;
    // The kind of text is part of the entry, so the same words on a button and a label are listed
    // twice, but repeated page visits add nothing.
    const auto note = [&](const QString &what, const QString &text) {
        if (hasWords(text) && !isMarked(text) && !unmarked.contains(what + text))
            unmarked << what + text;
    };
    // The main window's caption is the product and the file name.
    if (surface != Surface::MainWindow)
        note(QStringLiteral("title "), top->windowTitle());
    forEachPageState(top, [&](QWidget *w) {
        if (insideCompositeControl(w, top) || showsData(surface, w))
            return;
        // Tool tips are checked for widgets of any class; the chain below then picks the one text
        // that belongs to the class.
        if (!w->toolTip().isEmpty())
            note(QStringLiteral("tool tip "), w->toolTip());
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            note(QStringLiteral("button "), button->text());
        else if (auto *label = qobject_cast<QLabel *>(w))
            note(QStringLiteral("label "), label->text());
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            note(QStringLiteral("group "), group->title());
        else if (auto *tabs = qobject_cast<QTabWidget *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                note(QStringLiteral("tab "), tabs->tabText(i));
    });
    // Menu entries are actions, not widgets, so the walk above does not see their texts.
    if (surface == Surface::MainWindow) {
        for (const QAction *menu : m_window->menuBar()->actions()) {
            note(QStringLiteral("menu "), menu->text());
            collectMenuTexts(menu->menu(), unmarked);
        }
        for (const QMenu *popup : {m_window->selectorPopup(), m_window->propertyPopup()})
            collectMenuTexts(popup, unmarked);
    }
    // Taken out before the verdict, because a failing QVERIFY2 leaves the function at once.
    QCoreApplication::removeTranslator(&marking);
    QVERIFY2(unmarked.isEmpty(), qPrintable(QStringLiteral("not translated: ") + unmarked.join(QStringLiteral(" | "))));
}

void TestAccessibility::tabReachesEveryList()
{
    TCSSWin *w = open(Surface::MainWindow) ? m_window : nullptr;
    QVERIFY(w);
    w->LV1()->setFocus();
    // Focus may arrive only after events are processed, hence the retrying check.
    QTRY_VERIFY(w->LV1()->hasFocus());
    // Forward from the selectors: the property lines, then the three pickers in reading order.
    const QList<QWidget *> expected = {w->Box(), w->LB1(), w->LB2(), w->LB3()};
    QList<QWidget *> reached;
    // Other controls may lie between the lists, so more presses than lists are allowed. The limit
    // of 40 ends the loop when a list is never reached.
    for (int i = 0; i < 40 && reached.size() < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        // Noted at the first visit only, so reached holds the lists in Tab order and the
        // comparison below tests order as well as reach.
        if (expected.contains(now) && !reached.contains(now))
            reached << now;
    }
    QCOMPARE(reached, expected);
}

void TestAccessibility::keysAloneSetAValue_data()
{
    // The "Downs" columns count presses of the Down key; the text beside each is the item that
    // should then be current.
    QTest::addColumn<int>("categoryDowns");
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("propertyDowns");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("valueDowns");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("line");

    QTest::addRow("Enter on a value writes it")
        << 1 << "Text Formatting" << 1 << "text-align" << 2 << "center" << "text-align: center";
    QTest::addRow("first category, third property")
        << 0 << "Fonts" << 2 << "font-weight" << 2 << "bold" << "font-weight: bold";
    // -1 means the value list is not entered: Enter is pressed on the property itself, and the
    // empty value is never compared.
    QTest::addRow("Enter on a property writes its first value")
        << 0 << "Fonts" << 3 << "font-style" << -1 << QString() << "font-style: normal";
}

// Category, property and value picked with Tab, arrows and Enter: the line lands in the
// current rule as a double click would put it there.
void TestAccessibility::keysAloneSetAValue()
{
    QFETCH(int, categoryDowns);
    QFETCH(QString, category);
    QFETCH(int, propertyDowns);
    QFETCH(QString, property);
    QFETCH(int, valueDowns);
    QFETCH(QString, value);
    QFETCH(QString, line);

    TCSSWin *w = open(Surface::MainWindow) ? m_window : nullptr;
    QVERIFY(w);
    // The line is written to the current rule, so the test first makes sure which one that is.
    QCOMPARE(w->document()->currentRule(), 0);
    w->LB1()->setFocus();
    QTRY_VERIFY(w->LB1()->hasFocus());
    // No Home key here, unlike in the next two lists: the count starts from the category that is
    // current when the window opens.
    for (int i = 0; i < categoryDowns; ++i)
        QTest::keyClick(w->LB1(), Qt::Key_Down);
    QCOMPARE(w->LB1()->currentItem()->text(), category);

    QTest::keyClick(w->LB1(), Qt::Key_Tab);
    QTRY_VERIFY(w->LB2()->hasFocus());
    // Home gives the count a fixed start: two presses of Down then stand on the third property,
    // font-weight.
    QTest::keyClick(w->LB2(), Qt::Key_Home);
    for (int i = 0; i < propertyDowns; ++i)
        QTest::keyClick(w->LB2(), Qt::Key_Down);
    // Comparing each stop on the way shows which list went wrong, instead of only a missing line
    // at the end.
    QCOMPARE(w->LB2()->currentItem()->text(), property);

    if (valueDowns < 0) {
        QTest::keyClick(w->LB2(), Qt::Key_Return);
    } else {
        QTest::keyClick(w->LB2(), Qt::Key_Tab);
        QTRY_VERIFY(w->LB3()->hasFocus());
        QTest::keyClick(w->LB3(), Qt::Key_Home);
        for (int i = 0; i < valueDowns; ++i)
            QTest::keyClick(w->LB3(), Qt::Key_Down);
        QCOMPARE(w->LB3()->currentItem()->text(), value);
        QTest::keyClick(w->LB3(), Qt::Key_Return);
    }
    // Looks for the line among the others, as the rule also holds "color: red" from the sheet.
    QVERIFY2(w->document()->propertyLines().contains(line), qPrintable(w->document()->propertyLines().join(QLatin1Char('|'))));
}

// F2 opens the selector dialog; typing and Enter rename, without a click.
void TestAccessibility::keysAloneRenameASelector()
{
    TCSSWin *w = open(Surface::MainWindow) ? m_window : nullptr;
    QVERIFY(w);
    w->LV1()->setFocus();
    QTRY_VERIFY(w->LV1()->hasFocus());
    bool answered = false;
    // Arranged before F2 is pressed, because a modal dialog can keep keyClick() from returning
    // until it is closed.
    TestSupport::whenModal(w, [&](QWidget *dialog) {
        // The keys go where the dialog puts its focus.
        QWidget *field = dialog->focusWidget();
        // Closing the dialog lets the test go on; answered stays false and the check below fails.
        if (!field) {
            dialog->close();
            return;
        }
        // Selects the old name so that typing replaces it; otherwise "h2" could be added to "h1".
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("h2"));
        QTest::keyClick(field, Qt::Key_Return);
        answered = true;
    });
    QTest::keyClick(w->LV1(), Qt::Key_F2);
    QTRY_VERIFY(answered);
    QCOMPARE(w->document()->rule(0).selector, QStringLiteral("h2"));
}

// Tab into the property list marks a line without selecting it; Ctrl+E edits that line.
void TestAccessibility::keysAloneEditTheFocusedLine()
{
    TCSSWin *w = open(Surface::MainWindow) ? m_window : nullptr;
    QVERIFY(w);
    QCOMPARE(w->document()->propertyLines(), QStringList{QStringLiteral("color: red")});
    w->LV1()->setFocus();
    QTRY_VERIFY(w->LV1()->hasFocus());
    QTest::keyClick(w->LV1(), Qt::Key_Tab);
    QTRY_VERIFY(w->Box()->hasFocus());
    QVERIFY(w->Box()->currentIndex().isValid());
    // The line is current but not selected, which is the state Ctrl+E has to cope with.
    QCOMPARE(w->Box()->selectedRow(), -1);

    QString editor;
    TestSupport::whenModal(w, [&](QWidget *dialog) {
        // The title is kept only as proof that a dialog came up; any title that is not empty will
        // do.
        editor = dialog->windowTitle();
        // Rejected rather than accepted, so the property lines must be the same afterwards.
        if (auto *box = qobject_cast<QDialog *>(dialog))
            box->reject();
        else
            dialog->close();
    });
    QTest::keyClick(w->Box(), Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY(!editor.isEmpty());
    // Ctrl+E has turned the focused line into the selected one, where selectedRow() gave -1
    // before.
    QCOMPARE(w->document()->selectedLine(), 0);
    QCOMPARE(w->document()->propertyLines(), QStringList{QStringLiteral("color: red")});
}

int main(int argc, char *argv[])
{
    // Takes effect only when set before the application object exists, which is why main() is
    // written out. Qt WebEngine views need the shared contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestAccessibility test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessibility.moc"
