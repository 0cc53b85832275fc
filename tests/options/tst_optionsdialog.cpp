/*
 * Opens an options dialog on a temporary store and checks when each choice takes effect: at once,
 * on OK, or not at all after Cancel. The dialog and the settings keeper work on the same
 * m_settings object, so a test can preset a field, operate a control and read the outcome there.
 * Desktop associations and the settings file live in a directory made afresh by init(). Effects
 * outside the dialog arrive through hooks, which makeDialog() replaces with recorders such as
 * m_help and m_cleared.
 */
#include "core/desktop/FreedesktopAssociation.h"
#include "app/options/TVLOptDlg.h"
#include "core/settings/SettingsKeeper.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

class TestOptionsDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadsTheSettings();
    void okWithoutTouchingWritesNothing();
    void layoutActsAtOnceAndSurvivesCancel();
    void asWrittenAndKeepComments();
    void sendToActsAtOnce();
    void associationAppliedOnOkOnly();
    void historyOffClearsBothHistories();
    void helpFollowsThePage_data();
    void helpFollowsThePage();
    void exampleBoxTakesNoFocus();
    void closingStoresTheSettings();

private:
    TVLOptDlg *makeDialog();

    // Created in init() and deleted in cleanup(), which Qt Test runs around each test function and
    // each data row.
    QTemporaryDir *m_dir = nullptr;
    Settings m_settings;
    std::unique_ptr<SettingsKeeper> m_keeper;
    FreedesktopAssociation *m_assoc = nullptr;
    QStringList m_help;
    int m_cleared = 0;
    // Records each value passed to the skin hook, so a test can check the number of calls as well
    // as the value.
    QList<bool> m_skins;
};

void TestOptionsDialog::init()
{
    m_dir = new QTemporaryDir;
    FreedesktopAssociation::Paths p;
    // Both homes point into the temporary directory, so associations made by a test do not reach
    // the real desktop configuration.
    p.configHome = m_dir->filePath(QStringLiteral("config"));
    p.dataHome = m_dir->filePath(QStringLiteral("data"));
    m_assoc = new FreedesktopAssociation(p, QStringLiteral("/usr/bin/velmara"));
    const QString store = m_dir->filePath(QStringLiteral("Velmara.conf"));
    // The path is captured by value because the factory outlives this function. It opens a new
    // QSettings on the same INI file whenever it is called.
    m_keeper = std::make_unique<SettingsKeeper>(
        m_settings, [store] { return std::make_unique<QSettings>(store, QSettings::IniFormat); });
    // The file does not exist yet, so loading must report no error and fill in the defaults. This
    // also undoes what the previous test left in m_settings.
    QCOMPARE(m_keeper->load(Settings::defaults(m_dir->path())), QString());
    m_help.clear();
    m_cleared = 0;
    m_skins.clear();
}

void TestOptionsDialog::cleanup()
{
    // The keeper and the association use paths inside the directory, so they go first and the
    // directory last.
    m_keeper.reset();
    delete m_assoc;
    delete m_dir;
}

TVLOptDlg *TestOptionsDialog::makeDialog()
{
    TVLOptDlg::Hooks hooks;
    hooks.applySkin = [this](bool on) { m_skins << on; };
    hooks.clearHistories = [this] { ++m_cleared; };
    hooks.showHelp = [this](const QString &topic) { m_help << topic; };
    hooks.browseTemplate = [] { return QStringLiteral("/tmp/chosen.css"); };
    // Storing goes through the keeper, so the INI file can be read back after the dialog closes.
    hooks.storeSettings = [this] { m_keeper->store(); };
    auto *dlg = new TVLOptDlg(m_settings, *m_assoc, QStringLiteral("/usr/bin/velmara"), hooks);
    // The tests own the dialog through a unique_ptr and still read it after accept() or reject().
    // Deleting on close would leave them with a dangling pointer and a second delete.
    dlg->setAttribute(Qt::WA_DeleteOnClose, false);
    dlg->show();
    // QVERIFY cannot be used in a function that returns a value, since it returns without one on
    // failure; hence the warning.
    if (!QTest::qWaitForWindowExposed(dlg))
        qWarning("options dialog not exposed");
    return dlg;
}

void TestOptionsDialog::loadsTheSettings()
{
    // The fields must be set before makeDialog(), because the controls take their state from them
    // when the dialog is built. Index 1 stands for the original rules in one box and for RGB
    // notation in the other.
    m_settings.RgbColorNotation = true;
    m_settings.IgnoreEmptyRules = false;
    m_settings.TemplateFileName = QStringLiteral("/x/t.css");
    m_settings.OriginalValidationRules = true;
    m_settings.KeepColorNotation = false;
    std::unique_ptr<TVLOptDlg> dlg(makeDialog());
    QCOMPARE(dlg->pages()->currentIndex(), 0);
    QCOMPARE(dlg->cbValidationRules->currentIndex(), 1);
    QCOMPARE(dlg->cbColor->currentIndex(), 1);
    QVERIFY(!dlg->cbKeepNotation->isChecked());
    QCOMPARE(dlg->cbKeepNotation->text(), QStringLiteral("&Keep each colour's notation"));
    QVERIFY(!dlg->cbIgnoreEmpty->isChecked());
    QCOMPARE(dlg->edSTemp->text(), QStringLiteral("/x/t.css"));
    // Until a layout is chosen, files are saved as they were written.
    QVERIFY(dlg->rbAsWritten->isChecked());
    // toPlainText() separates lines with "\n" while the example text uses "\r\n", so the line ends
    // are made equal before comparing.
    QCOMPARE(dlg->CSSMemo->toPlainText(),
             QString(TVLOptDlg::AsWrittenExample).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    QCOMPARE(QApplication::focusWidget(), dlg->DummyButton);
}

void TestOptionsDialog::okWithoutTouchingWritesNothing()
{
    std::unique_ptr<TVLOptDlg> dlg(makeDialog());
    dlg->accept();
    // An unchanged association box must not cause a write: neither desktop file may even be
    // created.
    QVERIFY(!QFileInfo::exists(m_assoc->mimeAppsFile()));
    QVERIFY(!QFileInfo::exists(m_assoc->userDesktopFile()));
    QVERIFY(dlg->lastError().isEmpty());
}

void TestOptionsDialog::layoutActsAtOnceAndSurvivesCancel()
{
    std::unique_ptr<TVLOptDlg> dlg(makeDialog());
    dlg->pages()->setCurrentIndex(1);
    // The click changes the settings and the example straight away, before OK or Cancel.
    QTest::mouseClick(dlg->rbMulti, Qt::LeftButton);
    QVERIFY(m_settings.MultilineLayout);
    QCOMPARE(dlg->CSSMemo->toPlainText(), QStringLiteral("TD\n{\n\tfont-family: Verdana;\n\tfont-size: 11pt;\n\tcolor: #000080;\n}"));
    QVERIFY(m_settings.LayoutChosen);
    // These four controls are only read on OK, so after reject() their settings must still hold
    // the defaults, while the layout chosen above stays.
    dlg->cbColor->setCurrentIndex(1);
    dlg->cbKeepNotation->setChecked(false);
    dlg->cbKeepComments->setChecked(false);
    dlg->cbValidationRules->setCurrentIndex(1);
    dlg->reject();
    QVERIFY(!m_settings.OriginalValidationRules);
    QVERIFY(m_settings.MultilineLayout);
    QVERIFY(!m_settings.RgbColorNotation);
    QVERIFY(m_settings.KeepColorNotation);
    QVERIFY(m_settings.KeepComments);
}

void TestOptionsDialog::asWrittenAndKeepComments()
{
    std::unique_ptr<TVLOptDlg> dlg(makeDialog());
    dlg->pages()->setCurrentIndex(1);
    QVERIFY(dlg->cbKeepComments->isChecked());
    QTest::mouseClick(dlg->rbAsWritten, Qt::LeftButton);
    QVERIFY(m_settings.AsWrittenLayout);
    QCOMPARE(dlg->CSSMemo->toPlainText(), QString(TVLOptDlg::AsWrittenExample).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    QCOMPARE(chosenLayout(m_settings), Layout::AsWritten);
    // Choosing another layout must also clear the as-written flag, or chosenLayout() would go on
    // answering AsWritten.
    QTest::mouseClick(dlg->rbSingle, Qt::LeftButton);
    QVERIFY(!m_settings.AsWrittenLayout);
    QCOMPARE(chosenLayout(m_settings), Layout::SingleLine);
    // The box starts checked, so one click turns it off. Unlike the layout, this reaches the
    // settings only through accept().
    dlg->cbKeepComments->click();
    QCOMPARE(dlg->cbValidationRules->currentText(), QStringLiteral("Check against today's CSS"));
    dlg->cbValidationRules->setCurrentIndex(1);
    dlg->accept();
    QVERIFY(m_settings.OriginalValidationRules);
    QVERIFY(!m_settings.KeepComments);
    QCOMPARE(chosenComments(m_settings), Comments::Drop);
}

void TestOptionsDialog::sendToActsAtOnce()
{
    std::unique_ptr<TVLOptDlg> dlg(makeDialog());
    dlg->pages()->setCurrentIndex(2);
    QVERIFY(!dlg->cbSendTo->isChecked());
    // Three clicks switch the shortcut on, off and on again, each acting at once; the last state
    // is the one Cancel must leave alone.
    QTest::mouseClick(dlg->cbSendTo, Qt::LeftButton);
    QVERIFY(m_assoc->HasSendToShortcut());
    QTest::mouseClick(dlg->cbSendTo, Qt::LeftButton);
    QVERIFY(!m_assoc->HasSendToShortcut());
    QTest::mouseClick(dlg->cbSendTo, Qt::LeftButton);
    dlg->reject();
    // Cancel does not take the shortcut back.
    QVERIFY(m_assoc->HasSendToShortcut());
}

void TestOptionsDialog::associationAppliedOnOkOnly()
{
    {
        // The block destroys this dialog before the next is opened, so each one starts from what
        // is really stored.
        std::unique_ptr<TVLOptDlg> dlg(makeDialog());
        dlg->cbCSS->setChecked(true);
        dlg->reject();
        QVERIFY(!m_assoc->IsFileTypeAssociated(QStringLiteral(".css"), QStringLiteral("open")));
    }
    {
        std::unique_ptr<TVLOptDlg> dlg(makeDialog());
        dlg->cbCSS->setChecked(true);
        dlg->accept();
        QVERIFY(m_assoc->IsFileTypeAssociated(QStringLiteral(".css"), QStringLiteral("open")));
        // Only the "open" action is taken over; "Edit" must stay as it was.
        QVERIFY(!m_assoc->IsFileTypeAssociated(QStringLiteral(".css"), QStringLiteral("Edit")));
    }
    std::unique_ptr<TVLOptDlg> dlg(makeDialog());
    // A new dialog finds the association made by the previous one, and clearing the box with OK
    // removes it again.
    QVERIFY(dlg->cbCSS->isChecked());
    dlg->cbCSS->setChecked(false);
    dlg->accept();
    QVERIFY(!m_assoc->IsFileTypeAssociated(QStringLiteral(".css"), QStringLiteral("open")));
}

void TestOptionsDialog::historyOffClearsBothHistories()
{
    std::unique_ptr<TVLOptDlg> dlg(makeDialog());
    dlg->cbHistory->setChecked(false);
    dlg->cbXPMenus->setChecked(false);
    dlg->accept();
    QVERIFY(!m_settings.UseHistory);
    // One hook call covers both histories, so the count is 1 and not 2.
    QCOMPARE(m_cleared, 1);
    QCOMPARE(m_skins, QList<bool>{false});
}

void TestOptionsDialog::helpFollowsThePage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("viaF1");
    QTest::addColumn<QString>("topic");
    // The topic is "Options" followed by the page index. Each page is tried by one route only, F1
    // or the button.
    QTest::addRow("F1 on General") << 0 << true << "Options0";
    QTest::addRow("Help on CSS Formatting") << 1 << false << "Options1";
    QTest::addRow("F1 on File Associations") << 2 << true << "Options2";
    QTest::addRow("Help on Files") << 3 << false << "Options3";
}

void TestOptionsDialog::helpFollowsThePage()
{
    QFETCH(int, page);
    QFETCH(bool, viaF1);
    QFETCH(QString, topic);
    std::unique_ptr<TVLOptDlg> dlg(makeDialog());
    dlg->pages()->setCurrentIndex(page);
    if (viaF1) {
        QTest::keyClick(dlg.get(), Qt::Key_F1);
    } else {
        const auto buttons = dlg->findChildren<QPushButton *>();
        for (QPushButton *b : buttons) {
            // The button is found by its exact caption. Since m_help must equal a list of one
            // topic, a second matching button or a repeated call would fail the test.
            if (b->text() == QLatin1String("Help"))
                QTest::mouseClick(b, Qt::LeftButton);
        }
    }
    QCOMPARE(m_help, QStringList{topic});
}

void TestOptionsDialog::exampleBoxTakesNoFocus()
{
    std::unique_ptr<TVLOptDlg> dlg(makeDialog());
    dlg->pages()->setCurrentIndex(1);
    // A text edit receives its mouse events on the viewport, so the click has to go there to be
    // able to set the focus.
    QTest::mouseClick(dlg->CSSMemo->viewport(), Qt::LeftButton);
    QVERIFY(!dlg->CSSMemo->hasFocus());
    QCOMPARE(dlg->CSSMemo->contextMenuPolicy(), Qt::NoContextMenu);
}

// Stored as the dialog closes, not at exit: a crash later loses nothing chosen here.
void TestOptionsDialog::closingStoresTheSettings()
{
    const QString path = m_dir->filePath(QStringLiteral("Velmara.conf"));
    // Each call opens the INI file through its own QSettings object, so the values come from the
    // store and not from m_settings.
    const auto stored = [&path](const char *name) {
        return QSettings(path, QSettings::IniFormat).value(QLatin1String(name)).toInt();
    };
    {
        std::unique_ptr<TVLOptDlg> dlg(makeDialog());
        dlg->cbKeepNotation->setChecked(false);
        dlg->cbColor->setCurrentIndex(1);
        dlg->accept();
    }
    QCOMPARE(stored("KeepColorNotation"), 0);
    QCOMPARE(stored("RGBColors"), 1);
    // No layout was touched, so closing with OK must not mark one as chosen.
    QCOMPARE(stored("CSSLayoutChosen"), 0);

    // Cancel stores the layout, which acts at once, and nothing it did not apply.
    std::unique_ptr<TVLOptDlg> dlg(makeDialog());
    dlg->pages()->setCurrentIndex(1);
    QTest::mouseClick(dlg->rbSingle, Qt::LeftButton);
    // This waits for OK, so after Cancel the store must still hold 1 for CSSIgnore, while the
    // single-line layout is written.
    dlg->cbIgnoreEmpty->setChecked(false);
    dlg->reject();
    QCOMPARE(stored("CSSAsWritten"), 0);
    QCOMPARE(stored("CSSMultiline"), 0);
    QCOMPARE(stored("CSSLayoutChosen"), 1);
    QCOMPARE(stored("CSSIgnore"), 1);
}

QTEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
