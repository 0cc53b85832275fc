/*
 * Checks that comments stay beside what they describe when a sheet is opened, edited and turned
 * back into bytes. Each slot runs once per row of its _data table, and QtTest calls init() before
 * each row, so the sheet is written to a new temporary folder and read from there. Edits go
 * through StyleDocument; the result is what styleSheetFileBytes makes of committedSheet(), with no
 * save to disk. The last slot needs no document: it hands matchEntries two rules built in memory
 * and compares the indexes it returns.
 */
#include "core/css/Importance.h"
#include "core/palette/ColorPalette.h"
#include "core/palette/CustomPropertyIndex.h"
#include "core/search/SheetReplace.h"
#include "core/sheet/DocumentReader.h"
#include "core/sheet/DocumentSave.h"
#include "core/sheet/SourceText.h"
#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleTextParser.h"
#include "core/sheet/StyleWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// One comment in every place a reader gives it a meaning: the file's header, before a
// rule, inside a selector list, before an entry, after an entry on its line, inside a
// value, at the end of a block and after a rule on its line; and a "/*!" comment, which
// stays when its rule goes.
const QByteArray Fixture = "/*! Licence: MIT */\n"
                           "/* Site styles */\n"
                           "\n"
                           "/* Buttons */\n"
                           ".btn, /* primary */ .btn-primary {\n"
                           "  /* the text */\n"
                           "  color: #ff0000; /* brand red */\n"
                           "  margin: 0 /* top */ auto;\n"
                           "  --accent: #00ff00;\n"
                           "  border-color: var(--accent); /* uses accent */\n"
                           "  /* end of buttons */\n"
                           "}\n"
                           "\n"
                           "/*! Links stay credited */\n"
                           "/* Links */\n"
                           "a { color: #ff0000; } /* same red */\n"
                           "b { top: 0 }\n";

// Each text stands once in Fixture and none is part of another, so a plain substring count of 0 or
// 1 decides whether a comment was lost, kept or doubled. A comment added to Fixture goes unchecked
// until it is listed here too.
const QStringList AllComments = {
    QStringLiteral("/*! Licence: MIT */"), QStringLiteral("/* Site styles */"),  QStringLiteral("/* Buttons */"),
    QStringLiteral("/* primary */"),       QStringLiteral("/* the text */"),     QStringLiteral("/* brand red */"),
    QStringLiteral("/* top */"),           QStringLiteral("/* uses accent */"), QStringLiteral("/* end of buttons */"),
    QStringLiteral("/* Links */"),         QStringLiteral("/* same red */"),     QStringLiteral("/*! Links stay credited */"),
};

// Comments that stand on the line of what they belong to, in every layout.
const QList<QPair<QString, QString>> OnTheLineOf = {
    {QStringLiteral("/* primary */"), QStringLiteral(".btn-primary")},
    {QStringLiteral("/* brand red */"), QStringLiteral("color: ")},
    {QStringLiteral("/* top */"), QStringLiteral("margin: 0")},
    {QStringLiteral("/* uses accent */"), QStringLiteral("border-color")},
};

using Command = std::function<void(StyleDocument &)>;

// Index of the first property line of the rule that has the given name, or -1. It leaves that rule
// current, and its callers rely on this, because property lines are addressed by index within the
// current rule.
int lineOf(StyleDocument &document, int rule, const QString &name)
{
    document.setCurrentRule(rule);
    const QStringList &lines = document.propertyLines();
    for (int i = 0; i < lines.size(); ++i) {
        // The ": " belongs to the match: "color" finds "color: #ff0000" but neither "border-color:
        // ..." nor a longer name that begins with "color".
        if (lines.at(i).startsWith(name + QLatin1String(": ")))
            return i;
    }
    return -1;
}

// Passes one whole line, name and value, through edit and commits the result as one edit. A failed
// QVERIFY leaves only this helper: the failure is recorded, but the calling command runs on.
void setLine(StyleDocument &document, int rule, const QString &name, const std::function<QString(QString)> &edit)
{
    const int line = lineOf(document, rule, name);
    QVERIFY(line >= 0);
    // Opened after lineOf, so that the switch of the current rule happens outside the scope and
    // only the line change inside it.
    StyleDocument::EditScope scope(document, QStringLiteral("Edit"));
    document.setPropertyLine(line, edit(document.propertyLines().at(line)));
    document.commitEdit();
}

// Used only for the names of test rows, such as "multi, rename".
QString layoutName(Layout layout)
{
    switch (layout) {
    case Layout::SingleLine:
        return QStringLiteral("single");
    case Layout::MultiLine:
        return QStringLiteral("multi");
    // Leaves the switch for the return below it, so that the function has a value on every path.
    case Layout::AsWritten:
        break;
    }
    return QStringLiteral("as written");
}

QStringList lines(const QByteArray &bytes)
{
    return splitLines(QString::fromUtf8(bytes));
}

// The lines of after that are not lines of before, as a line diff counts them.
int changedLines(const QByteArray &before, const QByteArray &after)
{
    // A working copy that shrinks: each old line can account for one new line only. If a line
    // stood once before and stands twice after, the second one counts as changed.
    QStringList left = lines(before);
    int changed = 0;
    for (const QString &line : lines(after)) {
        const qsizetype at = left.indexOf(line);
        if (at < 0)
            ++changed;
        else
            left.removeAt(at);
    }
    return changed;
}

} // namespace

class TestCommentsInPlace : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void everyCommandKeepsComments_data();
    void everyCommandKeepsComments();
    void editedEntryKeepsItsLine_data();
    void editedEntryKeepsItsLine();
    void entriesMatchWhatTheyWere_data();
    void entriesMatchWhatTheyWere();

private:
    // Writes text to sheet.css in the row's folder and opens it. Returns the path, or an empty
    // string when writing or opening fails, which the callers check with QVERIFY.
    QString open(StyleDocument &document, const QByteArray &text);
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCommentsInPlace::init()
{
    // Assigning the new folder destroys the previous QTemporaryDir, which deletes its folder with
    // the sheet of the row before.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestCommentsInPlace::open(StyleDocument &document, const QByteArray &text)
{
    const QString path = m_dir->filePath(QStringLiteral("sheet.css"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return QString();
    // Closing flushes what QFile still buffers; the reader opens the same path next and has to
    // find the whole text.
    file.close();
    if (!OpenDocument(document, path).opened())
        return QString();
    return path;
}

// Crosses 12 commands with 3 layouts, which gives 36 rows. The expected comments are the same in
// each layout; the count of changed lines is compared for the as-written one alone.
void TestCommentsInPlace::everyCommandKeepsComments_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<Command>("command");
    // The comments that the command takes away with what it deletes. Those not named here must
    // still be there exactly once.
    QTest::addColumn<QStringList>("gone");
    // In the as-written layout: the lines a version-control diff shows as new.
    QTest::addColumn<int>("changed");

    struct Row
    {
        const char *name;
        Command command;
        QStringList gone;
        int changed;
    };
    // The counts follow from Fixture: #ff0000 stands in two rules, so replacing it makes two new
    // lines, and renaming --accent touches its declaration and the var() that uses it. Deletions
    // and moves make no new line and count 0.
    const Row rows[] = {
        {"nothing", [](StyleDocument &) {}, {}, 0},
        {"value edit",
         [](StyleDocument &d) { d.setCurrentRule(0); d.SetPropertyValue(QStringLiteral("color: "), QStringLiteral("#0000ff")); },
         {}, 1},
        {"rename",
         [](StyleDocument &d) {
             setLine(d, 0, QStringLiteral("color"), [](QString line) { return QStringLiteral("background-") + line; });
         },
         {}, 1},
        {"importance", [](StyleDocument &d) { setLine(d, 0, QStringLiteral("color"), toggleImportant); }, {}, 1},
        {"delete entry",
         [](StyleDocument &d) {
             // The index is looked up before the scope opens, and the lookup also makes rule 0
             // current for removePropertyLine. The comment inside the value of margin goes with
             // the entry, while its neighbours keep theirs.
             const int line = lineOf(d, 0, QStringLiteral("margin"));
             StyleDocument::EditScope scope(d, QStringLiteral("Delete"));
             d.removePropertyLine(line);
             d.commitEdit();
         },
         {QStringLiteral("/* top */")}, 0},
        // The comments above the first rule are the file's header: they stay.
        {"delete first rule", [](StyleDocument &d) { d.removeRule(0); },
         {QStringLiteral("/* primary */"), QStringLiteral("/* the text */"),
          QStringLiteral("/* brand red */"), QStringLiteral("/* top */"), QStringLiteral("/* uses accent */"),
          QStringLiteral("/* end of buttons */")},
         0},
        {"delete rule with its trailing comment", [](StyleDocument &d) { d.removeRule(1); },
         {QStringLiteral("/* Links */"), QStringLiteral("/* same red */")}, 0},
        {"move first rule last", [](StyleDocument &d) { d.moveRule(0, 2); }, {}, 0},
        {"replace all",
         [](StyleDocument &d) {
             // The plan is computed from the committed sheet and then applied to the document that
             // sheet came from, with no edit between the two that could shift what the plan refers
             // to.
             const SearchPattern pattern(QStringLiteral("#ff0000"), {});
             SheetReplace::apply(d, SheetReplace::planReplaceAll(d.committedSheet(), pattern, QStringLiteral("#0000ff"),
                                                                 ReplaceScope::Values),
                                 QStringLiteral("Replace All"));
         },
         {}, 2},
        {"palette replace",
         [](StyleDocument &d) { replaceColor(d, ColorKey::of(rgbColor(255, 0, 0), 1.0), rgbColor(0, 0, 255), 1.0); },
         {}, 2},
        {"custom property rename",
         [](StyleDocument &d) { renameCustomProperty(d, QStringLiteral("--accent"), QStringLiteral("--highlight")); },
         {}, 2},
        {"undo of every edit",
         [](StyleDocument &d) {
             d.startFreshHistory();
             QList<DocumentEdit> steps;
             // Context object of the connection. It is declared after steps and so destroyed
             // before it, which ends the connection while the list that the lambda writes to still
             // exists.
             QObject listening;
             QObject::connect(&d, &StyleDocument::editRecorded, &listening,
                              [&steps](const DocumentEdit &e) { steps << e; });
             d.setCurrentRule(0);
             d.SetPropertyValue(QStringLiteral("color: "), QStringLiteral("#0000ff"));
             setLine(d, 0, QStringLiteral("margin"), toggleImportant);
             renameCustomProperty(d, QStringLiteral("--accent"), QStringLiteral("--highlight"));
             d.removeRule(1);
             // Comes before the loop, so that an edit recorded by the flush is in steps and is
             // undone with the others.
             d.flushEdit();
             // Newest first: each step was recorded on the state its predecessors left, so the
             // removed rule has to be back before the renames and value edits are reversed.
             while (!steps.isEmpty())
                 steps.takeLast().undo(d);
         },
         {}, 0},
    };
    for (const Layout layout : {Layout::AsWritten, Layout::SingleLine, Layout::MultiLine}) {
        for (const Row &row : rows) {
            QTest::addRow("%s, %s", qPrintable(layoutName(layout)), row.name)
                << layout << row.command << row.gone << row.changed;
        }
    }
}

// Each command keeps every comment but those of what it deleted, where a reader sees them:
// the header at the top, a comment on an entry's line on that line.
void TestCommentsInPlace::everyCommandKeepsComments()
{
    QFETCH(Layout, layout);
    QFETCH(Command, command);
    QFETCH(QStringList, gone);
    QFETCH(int, changed);
    StyleDocument document;
    QVERIFY(!open(document, Fixture).isEmpty());
    // The command leaves its changes in the document; the bytes below are made from the sheet as
    // committed after it.
    command(document);
    const QByteArray bytes = styleSheetFileBytes(document.committedSheet(), layout, EmptyRules::Keep,
                                                 TextEncoding::Utf8, Comments::Keep);
    const QString text = QString::fromUtf8(bytes);
    for (const QString &comment : AllComments)
        QVERIFY2(text.count(comment) == (gone.contains(comment) ? 0 : 1), qPrintable(comment + QLatin1String(" in\n") + text));
    // Holds even when the first rule was deleted or moved to the end, since the header belongs to
    // the file and not to that rule.
    QVERIFY2(text.startsWith(QLatin1String("/*! Licence: MIT */")), qPrintable(text));
    const QStringList written = lines(bytes);
    for (const auto &place : OnTheLineOf) {
        const QString &comment = place.first;
        if (gone.contains(comment))
            continue;
        // The first line that holds the comment is enough, because the count above has already
        // shown that there is only one.
        const auto line = std::find_if(written.cbegin(), written.cend(),
                                       [&](const QString &l) { return l.contains(comment); });
        QVERIFY(line != written.cend());
        // A substring test, so the rename row passes too: "background-color: " still contains
        // "color: ". In the single-line layout a whole rule is one line, and the check says only
        // that the comment stayed with its rule.
        QVERIFY2(line->contains(place.second), qPrintable(*line));
    }
    // What was written reads back as the sheet.
    QCOMPARE(ParseStyleText(withoutComments(text)).rules.size(), document.ruleCount());
    // The other layouts set the lines anew, so comparing them with Fixture would count formatting
    // as well as the edit.
    if (layout == Layout::AsWritten)
        QCOMPARE(changedLines(Fixture, bytes), changed);
}

void TestCommentsInPlace::editedEntryKeepsItsLine_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("saved");

    QTest::addRow("comment after the semicolon")
        << QByteArray("html {\n  line-height: 1.15; /* 1 */\n  -webkit-text-size-adjust: 100%; /* 2 */\n}\n")
        << "-webkit-text-size-adjust" << "none"
        << QByteArray("html {\n  line-height: 1.15; /* 1 */\n  -webkit-text-size-adjust: none; /* 2 */\n}\n");
    // The entry ends at the closing brace. The new value takes the place of "red" alone, and no
    // semicolon is added.
    QTest::addRow("comment after a last value without a semicolon")
        << QByteArray("a {\n  color: red /* why */\n}\n") << "color" << "blue"
        << QByteArray("a {\n  color: blue /* why */\n}\n");
    QTest::addRow("comment before the semicolon")
        << QByteArray("a { color: red /* why */; top: 0 }\n") << "color" << "blue"
        << QByteArray("a { color: blue /* why */; top: 0 }\n");
    QTest::addRow("leading comment of its own line")
        << QByteArray("a {\n  /* keep me */\n  color: red;\n  margin: 0;\n}\n") << "color" << "blue"
        << QByteArray("a {\n  /* keep me */\n  color: blue;\n  margin: 0;\n}\n");
    // Both the space before the colon and the lack of one after it survive, since only the value
    // is replaced.
    QTest::addRow("the colon as written")
        << QByteArray("a{color :red;top:0}\n") << "color" << "blue" << QByteArray("a{color :blue;top:0}\n");
    // The rule has no margin, so setting it appends an entry. The semicolon now needed after "red"
    // goes before the comment, and the new last entry has none, as the old last one had none.
    QTest::addRow("a new entry after a last one without a semicolon keeps its comment on its line")
        << QByteArray("a {\n  color: red /* why */\n}\n") << "margin" << "0"
        << QByteArray("a {\n  color: red; /* why */\n  margin: 0\n}\n");
    QTest::addRow("minified, one entry of many")
        << QByteArray("a{color:red;margin:0;padding:0}b{top:0}") << "margin" << "1px"
        << QByteArray("a{color:red;margin:1px;padding:0}b{top:0}");
}

// As written, a one-value edit changes that value and nothing around it.
void TestCommentsInPlace::editedEntryKeepsItsLine()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QByteArray, saved);
    StyleDocument document;
    QVERIFY(!open(document, file).isEmpty());
    document.setCurrentRule(0);
    // The property is passed with its ": ", the same prefix that lineOf looks for in the property
    // lines.
    document.SetPropertyValue(name + QLatin1String(": "), value);
    QCOMPARE(styleSheetFileBytes(document.committedSheet(), Layout::AsWritten, EmptyRules::Keep, TextEncoding::Utf8),
             saved);
}

void TestCommentsInPlace::entriesMatchWhatTheyWere_data()
{
    QTest::addColumn<QStringList>("original");
    QTest::addColumn<QStringList>("now");
    // One number for each entry of now: the index of the entry in original that it continues, or
    // -1 for a new one.
    QTest::addColumn<QList<int>>("matches");

    const QStringList abc = {QStringLiteral("a=1"), QStringLiteral("b=2"), QStringLiteral("c=3")};
    QTest::addRow("unchanged") << abc << abc << QList<int>{0, 1, 2};
    QTest::addRow("a value changed") << abc << QStringList{"a=1", "b=9", "c=3"} << QList<int>{0, 1, 2};
    QTest::addRow("renamed") << abc << QStringList{"a=1", "x=2", "c=3"} << QList<int>{0, 1, 2};
    QTest::addRow("one deleted") << abc << QStringList{"a=1", "c=3"} << QList<int>{0, 2};
    QTest::addRow("one added") << abc << QStringList{"a=1", "b=2", "n=0", "c=3"} << QList<int>{0, 1, -1, 2};
    // "c=4" shares only its name with "c=3", yet it must map to 2 and not to the free index 1,
    // which belonged to the deleted "b=2".
    QTest::addRow("deleted and another edited: by name")
        << abc << QStringList{"a=1", "c=4"} << QList<int>{0, 2};
    QTest::addRow("all values changed") << abc << QStringList{"a=7", "b=8", "c=9"} << QList<int>{0, 1, 2};
    // The unchanged first background claims index 0, which leaves 1 for the edited one although
    // both have the same name.
    QTest::addRow("same name twice, the second edited")
        << QStringList{"background=red", "background=linear-gradient(red, blue)"}
        << QStringList{"background=red", "background=none"} << QList<int>{0, 1};
    QTest::addRow("reordered") << abc << QStringList{"c=3", "a=1", "b=2"} << QList<int>{2, 0, 1};
    // x and y share neither name nor value with b and c. Two entries are left over on each side,
    // and they are paired in order.
    QTest::addRow("edited and replaced by another name") << abc << QStringList{"a=1", "x=5", "y=6"}
                                                         << QList<int>{0, 1, 2};
    // The counterpart of the row above: one unknown entry against three old ones gives no sure
    // partner, so the answer is -1.
    QTest::addRow("fewer left than were") << abc << QStringList{"x=5"} << QList<int>{-1};
}

void TestCommentsInPlace::entriesMatchWhatTheyWere()
{
    QFETCH(QStringList, original);
    QFETCH(QStringList, now);
    QFETCH(QList<int>, matches);
    SelectorRule was = SelectorRule::makeRule(QStringLiteral("p"));
    for (const QString &e : original)
        was.entries << PropertyEntry(e);
    SelectorRule rule = SelectorRule::makeRule(QStringLiteral("p"));
    for (const QString &e : now)
        rule.entries << PropertyEntry(e);
    // The rule as it is now comes first and the original second; swapped, the indexes would point
    // the other way.
    const std::vector<qint32> found = matchEntries(rule, was);
    QCOMPARE(QList<int>(found.begin(), found.end()), matches);
}

// Starts the tests without a GUI application. The generated moc file is included after it because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestCommentsInPlace)
#include "tst_commentsinplace.moc"
