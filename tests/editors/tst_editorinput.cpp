/*
 * Drives the editors' readers and composers with random strings and a few very long ones, and
 * checks that what comes out keeps a writable form. randomText builds each string from a seeded
 * generator, so every run meets the same cases. Within a round one text goes through the border,
 * filter, colour, number and font readers in turn, and the composed results are matched against
 * patterns or limits instead of exact values. The long values have exact results, worked out from
 * how they are built.
 */
#include "core/editors/BorderValue.h"
#include "core/editors/CurrentValue.h"
#include "core/editors/FilterValue.h"
#include "core/editors/FontList.h"
#include "core/editors/NumberField.h"
#include "core/editors/SpecialChoiceDispatch.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

// Whatever a sheet holds, the editors open on something they can write back.
class TestEditorInput : public QObject
{
    Q_OBJECT

private slots:
    void arbitraryText();
    void longValues();
};

// Joins 0 to 11 pieces, since bounded leaves out its upper limit. Each piece is, with equal
// chance, a fragment from the table, any UTF-16 unit or an ASCII character, control characters
// included.
static QString randomText(QRandomGenerator &random)
{
    // A row holds 12 bytes with the closing null, so a new fragment may have 11 characters at
    // most.
    static const char pieces[][12] = {"#", "rgb(", ")", ",", "%", " ", "  ", "px", "em", ".", "-", "0",
                                      "5", "ff", "abc", "filter: ", "glow(", "=", "color", "!",
                                      "important", "url(", "'", "\"", "serif", "sans-serif", "\t"};
    QString text;
    const int length = random.bounded(12);
    for (int i = 0; i < length; ++i) {
        switch (random.bounded(3)) {
        case 0:
            text += QLatin1String(pieces[random.bounded(int(std::size(pieces)))]);
            break;
        case 1:
            // The range takes in surrogates, so the text may be invalid UTF-16, which the readers
            // must survive too.
            text += QChar(char16_t(random.bounded(0, 0x10000)));
            break;
        default:
            text += QChar(char16_t(random.bounded(0, 128)));
            break;
        }
    }
    return text;
}

void TestEditorInput::arbitraryText()
{
    QRandomGenerator random(20261215);
    // Each part the value sets, in order, and nothing else.
    const QRegularExpression border(QStringLiteral(
        "^(\\S+(?= |$))? ?((none|solid|double|dotted|dashed|groove|ridge|inset|outset)(?= |$))? ?(#[0-9A-F]{6})?$"));
    // Only the start is matched: one alternative for each of the nine filter kinds.
    const QRegularExpression filter(QStringLiteral("^(shadow|dropshadow|blur|alpha|glow|wave|chroma|mask|progid:DXImageTransform\\.Microsoft\\.Gradient)\\("));
    for (int round = 0; round < 20000; ++round) {
        const QString text = randomText(random);

        const BorderReading reading = readBorderValue(text);
        const BorderValue &value = reading.shown;
        QVERIFY2(!value.width || value.width->kind == BorderWidthKind::Preset
                     || readsAsDecimalNumber(value.width->number),
                 qPrintable(text));
        QVERIFY2(border.match(composeBorderValue(value)).hasMatch(), qPrintable(composeBorderValue(value)));
        // A changed style rewrites one word at most, and never invents a colour.
        BorderValue dotted = value;
        dotted.style = QStringLiteral("dotted");
        // Without words there is nothing to compare the edited text with.
        if (!reading.words.isEmpty()) {
            const QStringList edited = readBorderValue(composeBorderEdit(reading, dotted)).words;
            const qsizetype added = edited.size() - reading.words.size();
            // Checked before the loop, because edited.at(i) needs at least as many words as the
            // reading had.
            QVERIFY2(added == 0 || added == 1, qPrintable(text));
            // An added word already counts as the one change. "1px red" may become "1px red
            // dotted", but "1px dotted red" also differs at the second word and counts 2.
            int differing = int(added);
            for (qsizetype i = 0; i < reading.words.size(); ++i)
                differing += edited.at(i) != reading.words.at(i) ? 1 : 0;
            QVERIFY2(differing <= 1, qPrintable(text));
        }

        QVERIFY2(filter.match(composeFilter(readFilter(text))).hasMatch(), qPrintable(text));

        const quint32 color = GetCurrentColor(text);
        QVERIFY(color <= 0xFFFFFF);
        const NumberAndUnit number = GetCurrentNumber(text);
        // -1 stands for no unit; other values index UnitTable.
        QVERIFY(number.unitIndex >= -1 && number.unitIndex < int(UnitTable.size()));
        QCOMPARE(numberTextOnShow(numberPresetFor(number.number).text).isEmpty(), false);

        const QString list = fontListAfterToggle(text, random.bounded(12), random.bounded(2) == 1);
        QVERIFY2(!list.contains(QLatin1String(",,")) && !list.startsWith(QLatin1Char(','))
                     && !list.endsWith(QLatin1Char(',')),
                 qPrintable(list));
        // These results are not compared; the calls only have to return for whatever text comes.
        fontBoxStatesFor(text);
        urlPreset(text);
        fontPreset(text);
        borderPreset(text, QStringLiteral("border"));
    }
}

void TestEditorInput::longValues()
{
    const QString many = QStringLiteral("a,").repeated(200000) + QStringLiteral("Arial");
    // With Arial taken out, 200000 letters and 199999 commas are left, which is 399999 characters.
    QCOMPARE(fontListAfterToggle(many, 1, false).size(), qsizetype(200000 * 2 - 1));
    const QString filter = QStringLiteral("filter: glow(") + QStringLiteral("x=1,").repeated(200000)
        + QStringLiteral("strength=7)");
    // The unknown x parameters are skipped, and the colour, which is missing, keeps its start
    // value.
    QCOMPARE(composeFilter(readFilter(filter)), QStringLiteral("glow(strength=7,color=#FF0000)"));
    QCOMPARE(parseBorderValue(QStringLiteral(" ").repeated(100000)).style, QStringLiteral("solid"));
    // Blank text gives the start style, but text with words and no style among them gives none.
    QCOMPARE(parseBorderValue(QStringLiteral("x ").repeated(100000)).style, std::nullopt);
}

// The .moc include below is needed because the Q_OBJECT class is defined in this .cpp and not in a
// header.
QTEST_APPLESS_MAIN(TestEditorInput)
#include "tst_editorinput.moc"
