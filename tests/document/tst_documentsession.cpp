// The document session: which file stands for the document in the recent files, the
// sheet replaced as a whole with one signal, and the status text of the modified flag.
#include "core/session/DocumentSession.h"
#include "core/sheet/StyleDocument.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Drives a DocumentSession built over a StyleDocument and checks both objects after each
// operation. Tests that need files write them into a QTemporaryDir first, so the outcome depends
// on what that folder holds. Signal spies are attached after the starting state is set up, so
// their counts cover the tested calls alone. The document is declared before the session because
// the session is built on it, and C++ then destroys the session first. OpenAs is made a metatype
// here because one data table uses it as a column type.
Q_DECLARE_METATYPE(OpenAs)

class TestDocumentSession : public QObject
{
    Q_OBJECT

private slots:
    void recentEntry_data();
    void recentEntry();
    void everyReplacementIsAnnouncedOnce_data();
    void everyReplacementIsAnnouncedOnce();
    void modifiedTextFollowsTheFlag();
    void failedReadLeavesTheDocument_data();
    void failedReadLeavesTheDocument();
    void newDocumentStartsFromTheTemplate_data();
    void newDocumentStartsFromTheTemplate();
    void readOnlyBelongsToTheFileOpened();
};

void TestDocumentSession::recentEntry_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the document's own file") << "a.css" << "page.html" << "a.css";
    // The name gone.css is never written to the folder, so the session has to find the document's
    // own file missing and fall back to the page.
    QTest::newRow("a missing file gives way to its page") << "gone.css" << "page.html" << "page.html";
    QTest::newRow("untitled from a page") << "Untitled.css" << "page.html" << "page.html";
    // With neither an own file nor a page on disk, the entry is empty rather than a path that
    // leads nowhere.
    QTest::newRow("untitled, page gone") << "Untitled.css" << "gone.html" << "";
    QTest::newRow("untitled, no page") << "Untitled.css" << "" << "";
}

void TestDocumentSession::recentEntry()
{
    QFETCH(QString, document);
    QFETCH(QString, page);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    // Just these two names exist on disk; the other file names in the table stand for missing
    // files. Each QFile closes when it leaves the loop body.
    for (const char *name : {"a.css", "page.html"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // An empty name and the untitled name are passed on unchanged, since the folder in front would
    // turn them into ordinary paths and the row would test something else.
    const auto inDir = [&dir](const QString &name) {
        return name.isEmpty() || name == StyleDocument::UntitledName ? name : dir.filePath(name);
    };
    StyleDocument doc;
    DocumentSession session(doc);
    doc.setDocumentFileName(inDir(document));
    doc.setSourcePageFileName(inDir(page));
    // An empty expectation must not go through filePath(), which would return the folder's path
    // instead of an empty string.
    QCOMPARE(session.recentEntry(), expected.isEmpty() ? QString() : dir.filePath(expected));
}

void TestDocumentSession::everyReplacementIsAnnouncedOnce_data()
{
    // The number is the case label in the test's switch. The other columns give the state expected
    // after that call, not before it.
    QTest::addColumn<int>("way");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("freshHistory");
    QTest::addColumn<int>("rules");
    QTest::newRow("open") << 0 << false << true << 2;
    QTest::newRow("lines") << 1 << false << true << 1;
    // This row alone replaces the sheet without a history reset, and the document ends up
    // modified: the one rule is the pasted em rule, and the step before it can still be undone.
    QTest::newRow("clipboard, undoable") << 2 << true << false << 1;
    QTest::newRow("reset to untitled") << 3 << false << true << 0;
    // The one rule counted here is the old rule from the setup, and the modified flag is the one
    // set there too.
    QTest::newRow("a failed open changes nothing") << 4 << true << false << 1;
}

void TestDocumentSession::everyReplacementIsAnnouncedOnce()
{
    QFETCH(int, way);
    QFETCH(bool, modified);
    QFETCH(bool, freshHistory);
    QFETCH(int, rules);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("two.css"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Two rules, so that an opened file gives a count of 2, which differs from the single old
    // rule.
    f.write("a { color: red }\nb { margin: 0 }\n");
    f.close();

    StyleDocument doc;
    DocumentSession session(doc);
    // The start is a named, modified sheet with one rule. An unmodified result can then only come
    // from the session call. This has to precede the spies, or the setup would be counted as well.
    doc.replaceSheet(StyleSheet{{SelectorRule::makeRule(QStringLiteral("old"))}});
    doc.setDocumentFileName(dir.filePath(QStringLiteral("old.css")));
    doc.SetModified(true);
    QSignalSpy replaced(&session, &DocumentSession::sheetReplaced);
    QSignalSpy reset(&doc, &StyleDocument::historyReset);
    switch (way) {
    case 0:
        session.openFile(file);
        break;
    case 1:
        session.loadLines({QStringLiteral("p { color: blue }")});
        break;
    case 2:
        session.openFromClipboard(QStringLiteral("em { color: green }"));
        break;
    case 3:
        session.resetToUntitled();
        QCOMPARE(doc.documentFileName(), StyleDocument::UntitledName);
        break;
    case 4:
        session.openFile(dir.filePath(QStringLiteral("missing.css")));
        break;
    }
    // Exactly one signal is expected for a replacement: two would make listeners rebuild twice,
    // none would leave them on the old sheet. The failed open expects none.
    QCOMPARE(replaced.count(), way == 4 ? 0 : 1);
    QCOMPARE(reset.count(), freshHistory ? 1 : 0);
    QCOMPARE(doc.isModified(), modified);
    QCOMPARE(doc.ruleCount(), rules);
}

void TestDocumentSession::modifiedTextFollowsTheFlag()
{
    StyleDocument doc;
    DocumentSession session(doc);
    QSignalSpy text(&session, &DocumentSession::modifiedTextChanged);
    doc.SetModified(true);
    // Setting the flag to the value it already has must not emit again. If it did, the total below
    // would be 4: two for true, one for false, one for the edit.
    doc.SetModified(true);
    QCOMPARE(session.modifiedText(), QStringLiteral(" Modified"));
    doc.SetModified(false);
    QCOMPARE(session.modifiedText(), QString());
    // A step leaves the saved state.
    doc.insertRule(0, SelectorRule::makeRule(QStringLiteral("p")));
    // The count is read after the flush, by which time the inserted rule must have set the flag
    // again and sent the third text.
    doc.flushEdit();
    QCOMPARE(text.count(), 3);
    QCOMPARE(text.at(0).at(0).toString(), QStringLiteral(" Modified"));
    QCOMPARE(text.at(1).at(0).toString(), QString());
    QCOMPARE(text.last().at(0).toString(), QStringLiteral(" Modified"));
}

void TestDocumentSession::failedReadLeavesTheDocument_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<OpenAs>("how");
    QTest::addColumn<bool>("noStyleElement"); // else the file could not be read
    QTest::newRow("missing style sheet") << "missing.css" << OpenAs::Document << false;
    QTest::newRow("missing template") << "missing.css" << OpenAs::Template << false;
    QTest::newRow("missing web page") << "missing.html" << OpenAs::WebPage << false;
    // A folder exists under this name yet cannot be read as a file, so a mere check for existence
    // would not catch it.
    QTest::newRow("unreadable: a folder") << "folder.css" << OpenAs::Document << false;
    QTest::newRow("unreadable web page: a folder") << "folder.css" << OpenAs::WebPage << false;
    // The same page must give the same outcome whether it is opened as a document or as a web
    // page, so both rows use plain.html.
    QTest::newRow("web page without a style element") << "plain.html" << OpenAs::Document << true;
    QTest::newRow("dropped page without a style element") << "plain.html" << OpenAs::WebPage << true;
}

// Sheet, names, source page and modified state stay as they were, and no replacement is
// announced: a following Save writes the sheet the user sees where it came from.
void TestDocumentSession::failedReadLeavesTheDocument()
{
    QFETCH(QString, name);
    QFETCH(OpenAs, how);
    QFETCH(bool, noStyleElement);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.css")));
    QFile plain(dir.filePath(QStringLiteral("plain.html")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write("<html><body>text</body></html>");
    plain.close();
    QFile page(dir.filePath(QStringLiteral("page.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><style>p { color: red }</style></html>");
    page.close();

    StyleDocument doc;
    DocumentSession session(doc);
    // Opening a page leaves the document untitled and remembers the page as its source. The checks
    // on names and folder at the end rely on this state.
    QVERIFY(session.openFile(page.fileName(), OpenAs::WebPage).opened());
    // The edit below goes to the current rule, so one has to be selected first. The rule has no
    // margin line, so the edit adds one and sets the modified flag.
    doc.setCurrentRule(0);
    doc.SetPropertyValue(QStringLiteral("margin: "), QStringLiteral("0"));
    // The committed sheet includes lines still in the working copy, so the later comparison also
    // notices if the failed open drops the margin edit.
    const StyleSheet sheet = doc.committedSheet();
    QVERIFY(doc.isModified());
    QSignalSpy replaced(&session, &DocumentSession::sheetReplaced);
    QSignalSpy reset(&doc, &StyleDocument::historyReset);

    const ReadOutcome outcome = session.openFile(dir.filePath(name), how);
    QCOMPARE(outcome.status, noStyleElement ? ReadOutcome::Status::NoStyleElement : ReadOutcome::Status::Failed);
    // An error text belongs to a read that failed. A page that was read but has no style element
    // comes with an empty one.
    QCOMPARE(outcome.errorText.isEmpty(), noStyleElement);
    QCOMPARE(doc.committedSheet(), sheet);
    QCOMPARE(doc.documentFileName(), StyleDocument::UntitledName);
    QCOMPARE(doc.sourcePageFileName(), page.fileName());
    // QTemporaryDir gives forward slashes, while the document keeps the folder with the platform's
    // separators, so the path is converted before comparing.
    QCOMPARE(doc.sourcePageFolder(), QDir::toNativeSeparators(dir.path()));
    QVERIFY(doc.isModified());
    QCOMPARE(replaced.count(), 0);
    QCOMPARE(reset.count(), 0);
}

void TestDocumentSession::newDocumentStartsFromTheTemplate_data()
{
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<int>("rules");
    QTest::newRow("the template's rules") << "Default.css" << 2;
    QTest::newRow("no template") << "" << 0;
    // A template that cannot be read gives the same result as no template: zero rules, and still a
    // successful new document.
    QTest::newRow("a template that is gone") << "gone.css" << 0;
    QTest::newRow("a folder for a template") << "folder.css" << 0;
}

// Whatever the template, New leaves an untitled, unmodified sheet with a fresh history,
// announced once, and never the rules of the sheet before.
void TestDocumentSession::newDocumentStartsFromTheTemplate()
{
    QFETCH(QString, templateName);
    QFETCH(int, rules);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.css")));
    QFile css(dir.filePath(QStringLiteral("Default.css")));
    QVERIFY(css.open(QIODevice::WriteOnly));
    css.write("body { color: black }\nh1 { margin: 0 }\n");
    css.close();

    StyleDocument doc;
    DocumentSession session(doc);
    // One old rule, a count that no row expects: a leftover rule would show up as 1 or 3 instead
    // of 0 or 2.
    doc.replaceSheet(StyleSheet{{SelectorRule::makeRule(QStringLiteral("old"))}});
    doc.setDocumentFileName(dir.filePath(QStringLiteral("old.css")));
    doc.SetModified(true);
    QSignalSpy replaced(&session, &DocumentSession::sheetReplaced);
    QSignalSpy reset(&doc, &StyleDocument::historyReset);

    // No template is passed as a null string. Joining an empty name to the folder would pass the
    // folder itself, which is the case of another row.
    const ReadOutcome outcome =
        session.newDocument(templateName.isEmpty() ? QString() : dir.filePath(templateName));
    // This holds even for a missing template, whereas openFile() with OpenAs::Template reports a
    // failure for one.
    QVERIFY(outcome.opened());
    QCOMPARE(doc.ruleCount(), rules);
    QCOMPARE(doc.documentFileName(), StyleDocument::UntitledName);
    QVERIFY(!doc.isModified());
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(reset.count(), 1);
}

// The caption's read-only mark: only while the document still is the file opened so.
void TestDocumentSession::readOnlyBelongsToTheFileOpened()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("locked.css"));
    QFile css(file);
    QVERIFY(css.open(QIODevice::WriteOnly));
    css.write("p { color: red }\n");
    css.close();
    // The content is written and closed first, because the file can normally no longer be opened
    // for writing after this.
    QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadUser));

    StyleDocument doc;
    DocumentSession session(doc);
    QVERIFY(!session.readOnly());
    QVERIFY(session.openFile(file).opened());
    QVERIFY(session.readOnly());
    // Saved under another name, the document is no longer that file.
    doc.setDocumentFileName(dir.filePath(QStringLiteral("copy.css")));
    QVERIFY(!session.readOnly());
    // Going back to the first name brings the mark back, so the session must remember which file
    // it opened read-only and compare names, not drop the mark at the first rename.
    doc.setDocumentFileName(file);
    QVERIFY(session.readOnly());
    // Another sheet in its place is not read-only, whatever its name.
    session.loadLines({QStringLiteral("p { color: blue }")});
    // The name matches the locked file again, but the sheet no longer came from it. A comparison
    // of names alone would wrongly answer read-only here.
    doc.setDocumentFileName(file);
    QVERIFY(!session.readOnly());
    // A template opened read-only is untitled.
    QVERIFY(session.openFile(file, OpenAs::Template).opened());
    QVERIFY(!session.readOnly());
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestDocumentSession)
#include "tst_documentsession.moc"
