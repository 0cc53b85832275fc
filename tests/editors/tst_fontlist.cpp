/*
 * Checks both directions between a font-family text and the row of font boxes: which boxes a text
 * ticks, and what text results when one box is ticked or cleared. Boxes are addressed by their
 * index in FontBoxCaptions, which boxOf looks up from a caption so that the rows stay readable.
 * Ticking goes by plain substring search, while toggling splits the text into entries and compares
 * whole names, so the two treat the same text differently.
 */
#include "core/editors/FontList.h"

#include <QtTest>

class TestFontList : public QObject
{
    Q_OBJECT

private slots:
    void boxesFromText_data();
    void boxesFromText();
    void textFromBox_data();
    void textFromBox();
    void exampleFonts();
};

// Compares captions exactly, letter case included, and returns -1 when none matches.
static int boxOf(const char *caption)
{
    for (size_t i = 0; i < FontBoxCaptions.size(); ++i) {
        if (qstrcmp(FontBoxCaptions[i], caption) == 0)
            return int(i);
    }
    return -1;
}

void TestFontList::boxesFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("checked");

    // "serif" does occur in this text, but only as the tail of "sans-serif".
    QTest::addRow("generic serif inside sans-serif does not count")
        << "Verdana, Arial, sans-serif" << QStringList{"Verdana", "Arial", "Sans-serif"};
    // "Arial" is part of "Arial Black", so one name ticks two boxes.
    QTest::addRow("substring test checks both arials")
        << "Arial Black" << QStringList{"Arial", "Arial Black"};
    // The first "serif" found belongs to "sans-serif", and the search does not go on to the real
    // one. With the order turned round, as in the next row, both boxes are ticked.
    QTest::addRow("only the first serif is looked at")
        << "sans-serif, serif" << QStringList{"Sans-serif"};
    QTest::addRow("serif before sans-serif") << "serif, sans-serif" << QStringList{"Sans-serif", "Serif"};
    QTest::addRow("typed serif") << "serif" << QStringList{"Serif"};
    // The match starts at index 4, with fewer characters before it than the five of "sans-".
    QTest::addRow("serif at the fifth place without sans-serif")
        << "abcdserif" << QStringList{"Serif"};
    QTest::addRow("any letter case") << "'TIMES NEW ROMAN', georgia"
                                     << QStringList{"Times New Roman", "Georgia"};
    QTest::addRow("empty") << "" << QStringList{};
}

void TestFontList::boxesFromText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, checked);
    const FontBoxStates states = fontBoxStatesFor(text);
    QStringList actual;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i])
            actual << QLatin1String(FontBoxCaptions[i]);
    }
    // Both lists are sorted, so a row may name its boxes in any order.
    checked.sort();
    actual.sort();
    QCOMPARE(actual, checked);
}

void TestFontList::textFromBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("expected");

    // The separator follows the text: entries already parted by a comma and a blank get the same
    // for the new one, while other texts, a single entry included, get a bare comma.
    QTest::addRow("check appends") << "Verdana, Arial" << "Georgia" << true << "Verdana, Arial, Georgia";
    QTest::addRow("uncheck removes") << "Verdana,Arial,Georgia" << "Arial" << false << "Verdana,Georgia";
    QTest::addRow("quoted names keep their quotes")
        << "Georgia, 'Times New Roman', serif" << "Impact" << true
        << "Georgia, 'Times New Roman', Impact, serif";
    QTest::addRow("double quotes become single")
        << "\"Comic Sans MS\", cursive" << "Verdana" << true << "'Comic Sans MS', Verdana, cursive";
    // A name with blanks is written in single quotes; one without, like Impact, stays bare.
    QTest::addRow("empty field gets a quoted name") << "" << "Courier New" << true << "'Courier New'";
    // Ticking first removes entries of that name in any letter case, then adds the caption, so the
    // name can't stand twice.
    QTest::addRow("checking moves an entry to the end")
        << "arial, Verdana" << "Arial" << true << "Verdana, Arial";
    QTest::addRow("every entry of the name goes") << "Arial,Verdana,ARIAL" << "Arial" << false << "Verdana";
    QTest::addRow("generic name written with its capitals")
        << "Arial" << "Sans-serif" << true << "Arial,Sans-serif";
    QTest::addRow("unchecking the last leaves nothing") << "Impact" << "Impact" << false << "";
    QTest::addRow("empty entries collapse") << "a,,b" << "Impact" << false << "a,b";
    QTest::addRow("a run of empty entries goes too") << "a, , ,,b" << "Impact" << false << "a, b";
    QTest::addRow("leading comma dropped") << ",a" << "Impact" << false << "a";
    // An entry of quotes alone has an empty name and is dropped like an empty entry.
    QTest::addRow("only quotes") << "''" << "Impact" << true << "Impact";
    // A generic family always matches some font, so a name placed after it would have no effect.
    // That is why a ticked font goes in front of it.
    QTest::addRow("ticked font goes before sans-serif")
        << "Verdana, sans-serif" << "Georgia" << true << "Verdana, Georgia, sans-serif";
    QTest::addRow("before the first of several generic families")
        << "Arial,serif,monospace" << "Impact" << true << "Arial,Impact,serif,monospace";
    QTest::addRow("only a generic family") << "sans-serif" << "Times New Roman" << true
                                           << "'Times New Roman',sans-serif";
    // A generic box is not placed before an existing generic family as a font is, but added at the
    // end.
    QTest::addRow("generic box goes last") << "Arial, serif" << "Sans-serif" << true << "Arial, serif, Sans-serif";
    // In quotes the word is the name of a font, so Georgia may follow it. The quotes must be kept,
    // or the entry would change its meaning.
    QTest::addRow("quoted generic name is a family, not generic")
        << "'serif', Arial" << "Georgia" << true << "'serif', Arial, Georgia";
    QTest::addRow("unquoted name keeps its spaces")
        << "Times New Roman, serif" << "Arial" << true << "'Times New Roman', Arial, serif";
    QTest::addRow("quoted name with spaces kept whole")
        << "'Times New Roman',Georgia" << "Georgia" << false << "'Times New Roman'";
    // The comma in the quotes doesn't split the entry; otherwise two broken names would be
    // written.
    QTest::addRow("comma inside quotes") << "'Foo, Bar', serif" << "Arial" << true << "'Foo, Bar', Arial, serif";
    // Single quotes would end at the apostrophe, so this name keeps its double ones.
    QTest::addRow("apostrophe keeps double quotes")
        << "\"Gill's Face\"" << "Arial" << true << "\"Gill's Face\",Arial";
    QTest::addRow("unchecking a quoted name") << "'Times New Roman', serif" << "Times New Roman" << false << "serif";
    // With no closing quote, the comma separates entries again, so "serif" is still seen as
    // generic and Arial goes before it.
    QTest::addRow("unclosed quote is dropped")
        << "'Courier New, serif" << "Arial" << true << "'Courier New', Arial, serif";
    QTest::addRow("unclosed quote keeps no empty entry") << "a,'b,,c" << "Impact" << false << "a,b,c";
}

void TestFontList::textFromBox()
{
    QFETCH(QString, text);
    QFETCH(QString, box);
    QFETCH(bool, checked);
    QFETCH(QString, expected);
    const int index = boxOf(qPrintable(box));
    // Stops a row whose box caption is misspelt before -1 is used as an index.
    QVERIFY(index >= 0);
    QCOMPARE(fontListAfterToggle(text, index, checked), expected);
}

void TestFontList::exampleFonts()
{
    // The two generic boxes give a real font as their example; a named font gives itself.
    QCOMPARE(exampleFontFor(boxOf("Sans-serif")), QStringLiteral("Arial"));
    QCOMPARE(exampleFontFor(boxOf("Serif")), QStringLiteral("Times New Roman"));
    QCOMPARE(exampleFontFor(boxOf("Georgia")), QStringLiteral("Georgia"));
    // tst_editorinput.cpp draws its box index from 0 to 11, so a change of this count concerns
    // that test too.
    QCOMPARE(FontBoxCaptions.size(), size_t(12));
}

QTEST_APPLESS_MAIN(TestFontList)
#include "tst_fontlist.moc"
