/*
 * Checks how a file's path becomes an address relative to the style sheet, and how an address is
 * written as a url() value and read back. The quoting tests go further than the value itself: they
 * place it in a small sheet, parse that and look at both rules, because a badly quoted character
 * would damage what follows it. Fixed rows show the chosen quotes and escapes, and random
 * addresses from a seeded generator cover their combinations. The reading rows take values that
 * composeUrlValue need not produce, such as bare or unclosed ones.
 */
#include "core/editors/RelativeUrl.h"
#include "core/editors/UrlValue.h"
#include "core/sheet/PropertyEntry.h"
#include "core/sheet/StyleSheet.h"
#include "core/sheet/StyleTextParser.h"
#include "core/validation/CSSValidate.h"

#include <QRandomGenerator>
#include <QtTest>

class TestRelativeUrl : public QObject
{
    Q_OBJECT

private slots:
    void relative_data();
    void relative();
    void folder();
    void quoting_data();
    void quoting();
    void quotingRoundTrips();
    void reading_data();
    void reading();
};

void TestRelativeUrl::relative_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<QString>("expected");

    // The way starts at the sheet's folder, not at the sheet: from /site/css one step up reaches
    // /site, then it goes down to img/logo.gif.
    QTest::addRow("sibling folder") << "/site/css/main.css" << "/site/img/logo.gif" << false << "../img/logo.gif";
    QTest::addRow("same folder") << "/site/css/main.css" << "/site/css/bg.png" << false << "bg.png";
    QTest::addRow("sub folder") << "/site/main.css" << "/site/img/a/b.png" << false << "img/a/b.png";
    QTest::addRow("two levels up") << "/site/css/deep/main.css" << "/site/x.htm" << false << "../../x.htm";
    // Only the root is shared, so the address climbs both folders of the sheet and comes down the
    // whole path of the file.
    QTest::addRow("nothing in common") << "/a/b/main.css" << "/c/d.gif" << false << "../../c/d.gif";
    QTest::addRow("sheet at the root") << "/main.css" << "/img/a.gif" << false << "img/a.gif";
    QTest::addRow("folders differing in case are different")
        << "/Site/CSS/main.css" << "/site/pages/index.htm" << false << "../../site/pages/index.htm";
    // With case ignored /Site and /site are one folder, so one step up is enough instead of two.
    QTest::addRow("folders differing in case, ignoring case")
        << "/Site/CSS/main.css" << "/site/pages/index.htm" << true << "../pages/index.htm";
    QTest::addRow("dot segments are resolved")
        << "/site/css/../css/main.css" << "/site/img/./a.gif" << false << "../img/a.gif";
    QTest::addRow("spaces kept") << "/my site/main.css" << "/my site/a b.gif" << false << "a b.gif";
    // Folders are compared by their whole names; "css" is only the beginning of "cssx", so the two
    // do not match.
    QTest::addRow("common prefix of a name is not a common folder")
        << "/site/css/main.css" << "/site/cssx/a.gif" << false << "../cssx/a.gif";
}

void TestRelativeUrl::relative()
{
    QFETCH(QString, sheet);
    QFETCH(QString, file);
    QFETCH(bool, ignoreCase);
    QFETCH(QString, expected);
    QCOMPARE(relativeUrl(sheet, file, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive), expected);
}

void TestRelativeUrl::folder()
{
    QCOMPARE(sheetFolder(QStringLiteral("/site/css/main.css")), QStringLiteral("/site/css"));
    // A sheet at the root has the folder "/", not an empty text.
    QCOMPARE(sheetFolder(QStringLiteral("/main.css")), QStringLiteral("/"));
}

void TestRelativeUrl::quoting_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("value");

    QTest::addRow("plain") << "img/a.gif" << "url('img/a.gif')";
    QTest::addRow("blanks kept in the quotes") << " pics/a b.gif " << "url(' pics/a b.gif ')";
    QTest::addRow("empty") << "" << "url('')";
    // Double quotes are chosen when the address has a single quote and no double one, which spares
    // the escape. With both present, single quotes are used and the inner single one gets a
    // backslash.
    QTest::addRow("single quote: double quotes, no escape") << "img/o'brien bg.png" << "url(\"img/o'brien bg.png\")";
    QTest::addRow("double quote: single quotes") << "a\"b.png" << "url('a\"b.png')";
    QTest::addRow("both quotes: the single one escaped") << "o'brien \"x\".png" << "url('o\\'brien \"x\".png')";
    QTest::addRow("parentheses") << "a(1).png" << "url('a(1).png')";
    QTest::addRow("a closing parenthesis alone") << "a).png" << "url('a).png')";
    // Each backslash is doubled, or the reader would take it for the start of an escape.
    QTest::addRow("backslash") << "C:\\pics\\a.gif" << "url('C:\\\\pics\\\\a.gif')";
    QTest::addRow("backslash and a single quote") << "a\\'b" << "url(\"a\\\\'b\")";
    // The blank after the escape belongs to it and ends the hex digits. Without it the following
    // b, a hex digit too, would be read as part of the code.
    QTest::addRow("a line break escaped") << "a\nb" << "url('a\\a b')";
    QTest::addRow("a tab") << "a\tb" << "url('a\\9 b')";
    // Outside quotes the semicolon would end the declaration and the brace the rule.
    QTest::addRow("semicolon and braces") << "a;b}{c.png" << "url('a;b}{c.png')";
    QTest::addRow("comment opener") << "a/*b*/.png" << "url('a/*b*/.png')";
    QTest::addRow("not ASCII") << "bilder/größe.png" << "url('bilder/größe.png')";
}

// The sheet a value is written into: it must read back with the value whole and the
// rule after it untouched.
static QString sheetWith(const QString &value)
{
    // No semicolon follows the value, so it has to end by itself before the brace; a value left
    // open would swallow rule b.
    return QStringLiteral("a { background-image: ") + value + QStringLiteral(" }\nb { color: red }\n");
}

void TestRelativeUrl::quoting()
{
    QFETCH(QString, address);
    QFETCH(QString, value);
    QCOMPARE(composeUrlValue(address), value);
    // Reading must give back the address exactly, blanks at its ends included.
    QCOMPARE(readUrlAddress(value), address);

    const StyleSheet sheet = ParseStyleText(sheetWith(value));
    QCOMPARE(sheet.rules.size(), qsizetype(2));
    QCOMPARE(sheet.rules.at(0).entries.size(), qsizetype(1));
    QCOMPARE(sheet.rules.at(0).entries.at(0).value(), value);
    QCOMPARE(sheet.rules.at(1).selector, QStringLiteral("b"));
    QCOMPARE(sheet.rules.at(1).entries.size(), qsizetype(1));
    QCOMPARE(sheet.rules.at(1).entries.at(0).displayLine(), QStringLiteral("color: red"));
    const ValidationFindings findings = RunValidation(sheet);
    // Only findings of kind Error fail the test; milder ones are allowed.
    for (const TError &finding : findings)
        QVERIFY2(finding.Kind != FindingKind::Error, qPrintable(finding.Message + QLatin1String(": ") + finding.ValueText));
}

// Whatever the address, the value reads back as that address, and the sheet as two rules.
void TestRelativeUrl::quotingRoundTrips()
{
    QRandomGenerator random(29);
    // Characters with a meaning in CSS, and a few plain ones. The letter a is also a hex digit, so
    // it tests where an escape ends.
    const QString pieces = QStringLiteral("'\"\\() ;{}/*!a\t\né");
    for (int round = 0; round < 5000; ++round) {
        QString address;
        const int length = random.bounded(10);
        for (int i = 0; i < length; ++i)
            address += pieces.at(random.bounded(int(pieces.size())));
        const QString value = composeUrlValue(address);
        QCOMPARE(readUrlAddress(value), address);
        const StyleSheet sheet = ParseStyleText(sheetWith(value));
        // The sizes are tested before the at() calls that rely on them, as && stops at the first
        // false part.
        QVERIFY2(sheet.rules.size() == 2 && sheet.rules.at(0).entries.size() == 1
                     && sheet.rules.at(0).entries.at(0).value() == value
                     && sheet.rules.at(1).entries.size() == 1,
                 qPrintable(value));
    }
}

void TestRelativeUrl::reading_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("address");

    QTest::addRow("bare, blanks around it dropped") << "URL(  img/a.gif  )" << "img/a.gif";
    // The backslash keeps the blank, which would otherwise be dropped like the ones in the row
    // above.
    QTest::addRow("escaped blank in a bare address") << "url(a\\ )" << "a ";
    // Hex 27 is the apostrophe; the blank after it ends the escape and is not part of the address.
    QTest::addRow("hex escape and its blank") << "url('a\\27 b')" << "a'b";
    // Six digits are the longest escape, so the x follows directly without a blank. 4E is the
    // letter N.
    QTest::addRow("hex escape of six digits") << "url('\\00004Ex')" << "Nx";
    // A backslash before a line break adds nothing to the address, neither a blank nor the break.
    QTest::addRow("escaped line break continues the string") << "url('a\\\nb')" << "ab";
    QTest::addRow("the first url() of several") << "url(a.png), url(b.png)" << "a.png";
    // Inside the quotes "!important" is part of the address; the marker after the parenthesis is
    // left out.
    QTest::addRow("the marker after it") << "url('x!important.png') !important" << "x!important.png";
    // When the quote or parenthesis is never closed, everything up to the end of the text is the
    // address.
    QTest::addRow("unclosed string") << "url('a b" << "a b";
    QTest::addRow("unclosed bare") << "url(a" << "a";
    QTest::addRow("a lone backslash at the end") << "url('a\\" << "a";
    // Code 0 can't stand for a character, so the replacement character U+FFFD takes its place.
    QTest::addRow("a null escape") << "url('\\0 ')" << QString(QChar(char16_t(0xFFFD)));
    QTest::addRow("no url") << "none" << "";
}

void TestRelativeUrl::reading()
{
    QFETCH(QString, value);
    QFETCH(QString, address);
    QCOMPARE(readUrlAddress(value), address);
}

QTEST_APPLESS_MAIN(TestRelativeUrl)
#include "tst_relativeurl.moc"
