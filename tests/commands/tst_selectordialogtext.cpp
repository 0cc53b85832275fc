/*
 * Checks the plain text functions behind the selector dialogs: when OK is enabled, how a custom
 * tag selector is split and joined, and what the example labels say. Every function takes its
 * input as arguments, so the tests need no dialog and can run in any order. Labels are built as
 * runs of text and then turned either into a marked string, which is easy to compare, or into
 * escaped HTML.
 */
#include "core/commands/SelectorDialogText.h"

#include <QTest>

using namespace SelectorDialogText;

class TestSelectorDialogText : public QObject
{
    Q_OBJECT
private slots:
    void customTagEnabling_data();
    void customTagEnabling();
    void cssOk_data();
    void cssOk();
    void splitAndCompose_data();
    void splitAndCompose();
    void namespaceLabel_data();
    void namespaceLabel();
    void usageLabel();
    void typedMarkupStaysText();
    void fixedTexts();
};

void TestSelectorDialogText::customTagEnabling_data()
{
    QTest::addColumn<QString>("nameSpace");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("afterNamespace");
    QTest::addColumn<bool>("afterTag");
    QTest::addColumn<bool>("exampleVisible");

    QTest::addRow("both empty") << "" << "" << false << false << false;
    QTest::addRow("namespace only") << "my" << "" << false << false << false;
    QTest::addRow("tag only") << "" << "card" << false << false << false;
    QTest::addRow("both typed") << "my" << "card" << true << true << true;
    // After a namespace change the namespace is trimmed before the test for emptiness, while after
    // a tag change it is tested as typed. Three blanks therefore give false from the first and
    // true from the second.
    QTest::addRow("blank namespace: handlers disagree") << "   " << "card" << false << true << false;
    // Neither handler trims the tag, so two blanks enable OK. The example trims both fields and
    // stays hidden.
    QTest::addRow("blank tag enables OK, hides example") << "my" << "  " << true << true << false;
    QTest::addRow("padded both") << " my " << " card " << true << true << true;
}

void TestSelectorDialogText::customTagEnabling()
{
    QFETCH(QString, nameSpace);
    QFETCH(QString, tag);
    QFETCH(bool, afterNamespace);
    QFETCH(bool, afterTag);
    QFETCH(bool, exampleVisible);
    QCOMPARE(okEnabledAfterNamespaceChange(nameSpace, tag), afterNamespace);
    QCOMPARE(okEnabledAfterTagChange(nameSpace, tag), afterTag);
    QCOMPARE(usageExampleVisible(nameSpace, tag), exampleVisible);
}

void TestSelectorDialogText::cssOk_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    QTest::addRow("empty") << "" << false;
    // The name is not trimmed here; a single character of any kind is enough.
    QTest::addRow("three blanks count as a name") << "   " << true;
    QTest::addRow("class") << ".note" << true;
}

void TestSelectorDialogText::cssOk()
{
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    QCOMPARE(cssOkEnabled(name), enabled);
}

void TestSelectorDialogText::splitAndCompose_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<bool>("isCustomTag");
    QTest::addColumn<QString>("nameSpace");
    QTest::addColumn<QString>("tag");

    QTest::addRow("custom tag") << "my\\:box" << true << "my" << "box";
    // Everything behind the first escaped colon belongs to the tag, so a\:b\:c gives a and b\:c,
    // and joining the two restores the selector.
    QTest::addRow("only the first mark splits") << "a\\:b\\:c" << true << "a" << "b\\:c";
    QTest::addRow("plain class") << ".note" << false << "" << "";
    // A colon without a backslash does not mark a custom tag.
    QTest::addRow("pseudo class is no tag") << "A:hover" << false << "" << "";
    // The escaped colon alone decides, so an empty namespace still counts as a custom tag.
    QTest::addRow("empty namespace") << "\\:x" << true << "" << "x";
}

void TestSelectorDialogText::splitAndCompose()
{
    QFETCH(QString, selector);
    QFETCH(bool, isCustomTag);
    QFETCH(QString, nameSpace);
    QFETCH(QString, tag);
    QString ns, t;
    QCOMPARE(splitCustomTagSelector(selector, &ns, &t), isCustomTag);
    // The two output strings are compared only after a successful split; nothing is expected of
    // them otherwise.
    if (isCustomTag) {
        QCOMPARE(ns, nameSpace);
        QCOMPARE(t, tag);
        // Splitting and joining must be exact inverses, or opening a selector for renaming and
        // confirming it unchanged would alter it.
        QCOMPARE(composeCustomTagSelector(ns, t), selector);
    }
}

void TestSelectorDialogText::namespaceLabel_data()
{
    QTest::addColumn<QString>("nameSpace");
    QTest::addColumn<QString>("marked");
    // The marked form puts bold runs between b tags and leaves all other text unescaped, which is
    // why html appears here with plain angle brackets.
    const QString head = QStringLiteral("The document's <html> tag should look like this:\r\n");
    QTest::addRow("empty") << "" << head + "<b><html></b>";
    QTest::addRow("blanks count as empty") << "  " << head + "<b><html></b>";
    // Trimming only decides whether the namespace counts as empty. The text shown is what was
    // typed, so the leading blank ends up after xmlns:.
    QTest::addRow("typed, untrimmed") << " my" << head + "<b><html xmlns: my></b>";
}

void TestSelectorDialogText::namespaceLabel()
{
    QFETCH(QString, nameSpace);
    QFETCH(QString, marked);
    QCOMPARE(runsToMarkedText(namespaceExample(nameSpace)), marked);
}

void TestSelectorDialogText::usageLabel()
{
    // The opening and closing tags are separate bold runs with plain dots between them.
    QCOMPARE(runsToMarkedText(usageExample(QStringLiteral("my"), QStringLiteral("card"))),
             QStringLiteral("Use the custom tag in your HTML document like this:\r\n"
                            "<b><my:card></b>...<b></my:card></b>"));
}

void TestSelectorDialogText::typedMarkupStaysText()
{
    // Typed text goes into a rich text label, so it must be escaped or it would act as markup. The
    // namespace holds a tag and the tag name an ampersand to cover both kinds of character.
    const QString html = runsToHtml(usageExample(QStringLiteral("<i>x"), QStringLiteral("a&b")));
    QVERIFY(!html.contains(QLatin1String("<i>")));
    QVERIFY(html.contains(QLatin1String("&lt;i&gt;x:a&amp;b")));
    // The first escaped bracket belongs to the example tag and the second to the typed text; the b
    // tags around them are the label's own and stay real markup.
    QVERIFY(html.contains(QLatin1String("<b>&lt;&lt;i&gt;x:a&amp;b&gt;</b>")));
    // Each line break in the text becomes a br element, with no carriage return left behind.
    QVERIFY(html.contains(QLatin1String("<br>")));
    QVERIFY(!html.contains(QLatin1Char('\r')));
}

void TestSelectorDialogText::fixedTexts()
{
    // The size and three positions are pinned, so inserting or reordering an element fails here.
    QCOMPARE(pseudoElements().size(), 10);
    QCOMPARE(pseudoElements().first(), QStringLiteral(":before"));
    QCOMPARE(pseudoElements().at(7), QStringLiteral(":first-letter"));
    QCOMPARE(pseudoElements().last(), QStringLiteral(":first-child"));
    // The two introductions differ in their blank line: this one holds a single space, while the
    // rename text has an empty line.
    QVERIFY(newIntroText().contains(QLatin1String("symbol.\r\n \r\nFor")));
    QVERIFY(renameIntroText().contains(QLatin1String("symbol.\r\n\r\nFor")));
    QVERIFY(renameIntroText().startsWith(QLatin1String("Type a new name for the selector.  Class")));
}

// No application object is created, since these functions only handle strings.
QTEST_APPLESS_MAIN(TestSelectorDialogText)
#include "tst_selectordialogtext.moc"
