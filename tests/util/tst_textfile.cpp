/*
 * Checks that text files decode to the right text and encoding and encode back to the same bytes.
 * Table rows supply bytes, encoding and text; the round-trip slot decodes, encodes again, and then
 * runs a second, in-place conversion to UTF-8 that must agree. Further tests cover text ended by a
 * zero character, random bytes, characters Windows-1252 lacks, and files that can't be read. A
 * slot whose name ends in _data fills the table for the slot of the same name, which QtTest runs
 * once per row.
 */
#include "core/util/TextFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(TextEncoding)

namespace QTest {
// Lets QCOMPARE print an encoding by name when a comparison fails. QtTest frees the returned text
// with delete[], so it must be a fresh copy from qstrdup, not the literal itself.
template<>
inline char *toString(const TextEncoding &e)
{
    // Indexed by the enum's numeric value, so the order must follow TextEncoding and a new
    // encoding needs a new name here.
    static const char *const names[] = {"Utf8", "Utf8Bom", "Utf16LE", "Utf16BE", "Windows1252"};
    return qstrdup(names[int(e)]);
}
} // namespace QTest

class TestTextFile : public QObject
{
    Q_OBJECT

private slots:
    void detectsAndRoundTrips_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QString>("text");
        QTest::addRow("ascii") << QByteArray("P {a: b}\r\n") << TextEncoding::Utf8 << QStringLiteral("P {a: b}\r\n");
        QTest::addRow("empty") << QByteArray() << TextEncoding::Utf8 << QString();
        QTest::addRow("utf-8") << QByteArray("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80") << TextEncoding::Utf8
                               << QStringLiteral("\u00e9\u20ac\U0001F600");
        QTest::addRow("utf-8 with BOM") << QByteArray("\xEF\xBB\xBFP") << TextEncoding::Utf8Bom << QStringLiteral("P");
        QTest::addRow("BOM only") << QByteArray("\xEF\xBB\xBF") << TextEncoding::Utf8Bom << QString();
        // Just the first mark is taken as the byte order mark; a second one is text, U+FEFF, so
        // encoding again gives back all seven bytes.
        QTest::addRow("BOM twice keeps the second")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFP") << TextEncoding::Utf8Bom << QStringLiteral("\ufeffP");
        QTest::addRow("BOM three times keeps two")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF") << TextEncoding::Utf8Bom
            << QStringLiteral("\ufeff\ufeff");
        // The length is passed because the literal holds zero bytes, at which a plain construction
        // from a C string would stop.
        QTest::addRow("utf-16 LE") << QByteArray("\xFF\xFEP\0\xE9\0", 6) << TextEncoding::Utf16LE
                                   << QStringLiteral("P\u00e9");
        QTest::addRow("utf-16 BE") << QByteArray("\xFE\xFF\0P\x20\xAC", 6) << TextEncoding::Utf16BE
                                   << QStringLiteral("P\u20ac");
        QTest::addRow("utf-16 lone surrogate survives")
            << QByteArray("\xFF\xFE\x00\xD8P\0", 6) << TextEncoding::Utf16LE
            << QString(QChar(0xD800)) + QLatin1Char('P');
        QTest::addRow("latin bytes") << QByteArray("caf\xE9") << TextEncoding::Windows1252 << QStringLiteral("caf\u00e9");
        QTest::addRow("windows-1252 punctuation")
            << QByteArray("\x80\x93\x94\x9F") << TextEncoding::Windows1252 << QStringLiteral("\u20ac\u201c\u201d\u0178");
        // The first five bytes have no character in Windows-1252; each maps to the control
        // character of the same number, so it can be written back unchanged.
        QTest::addRow("unassigned 1252 bytes") << QByteArray("\x81\x8D\x8F\x90\x9D\xE9")
                                               << TextEncoding::Windows1252
                                               << QStringLiteral("\u0081\u008d\u008f\u0090\u009d\u00e9");
        QTest::addRow("overlong utf-8 is not utf-8")
            << QByteArray("\xC0\xAF") << TextEncoding::Windows1252 << QStringLiteral("\u00c0\u00af");
        // Read as UTF-8 these bytes would be U+D800, which UTF-8 forbids, so each byte is taken as
        // Windows-1252, where 0x80 is the euro sign.
        QTest::addRow("encoded surrogate is not utf-8")
            << QByteArray("\xED\xA0\x80") << TextEncoding::Windows1252 << QStringLiteral("\u00ed\u00a0\u20ac");
        QTest::addRow("truncated utf-8 is not utf-8")
            << QByteArray("a\xE2\x82") << TextEncoding::Windows1252 << QStringLiteral("a\u00e2\u201a");
    }

    void detectsAndRoundTrips()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(TextEncoding, encoding);
        QFETCH(QString, text);
        const DecodedText decoded = decodeText(bytes);
        QCOMPARE(decoded.encoding, encoding);
        QCOMPARE(decoded.text, text);
        QCOMPARE(encodeText(decoded.text, decoded.encoding), bytes);
        // The reader's byte path agrees, where UTF-8 can hold the text.
        if (QString::fromUtf8(text.toUtf8()) != text)
            return;
        QByteArray utf8 = bytes;
        QCOMPARE(toUtf8InPlace(utf8), encoding);
        QCOMPARE(utf8ToString(utf8.constData(), utf8.size()), text);
    }

    void characterZeroEndsText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addRow("utf-8") << QByteArray("P {}\0Q {}", 9) << QStringLiteral("P {}");
        // Were 0xFF looked at, the bytes would not be valid UTF-8 and the text would fall back to
        // Windows-1252, giving two characters rather than one.
        QTest::addRow("invalid utf-8 after the zero is not read")
            << QByteArray("\xC3\xA9\0\xFF", 4) << QStringLiteral("\u00e9");
        QTest::addRow("utf-16") << QByteArray("\xFF\xFEP\0\0\0Q\0", 8) << QStringLiteral("P");
    }

    void characterZeroEndsText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeText(bytes).text, text);
    }

    // The fixed seed makes every run see the same 2000 arrays of 0 to 63 bytes, so a failure can
    // be repeated.
    void randomBytesRoundTrip()
    {
        QRandomGenerator rng(7);
        for (int i = 0; i < 2000; ++i) {
            QByteArray bytes(int(rng.bounded(0, 64)), Qt::Uninitialized);
            for (char &c : bytes) {
                c = char(rng.bounded(1, 256)); // no character 0: it ends the text
                if (rng.bounded(3) == 0)
                    c = char(rng.bounded(0x20, 0x7F));
            }
            // Random bytes seldom form valid UTF-8, so every fourth array is re-encoded to make
            // sure that path is taken too.
            if (i % 4 == 0)
                bytes = QString::fromLatin1(bytes).toUtf8();
            const DecodedText decoded = decodeText(bytes);
            QCOMPARE(encodeText(decoded.text, decoded.encoding), bytes);
        }
    }

    void windows1252CannotHoldEverything()
    {
        QVERIFY(canEncode(QStringLiteral("caf\u00e9 \u20ac"), TextEncoding::Windows1252));
        QVERIFY(!canEncode(QStringLiteral("\u4e2d"), TextEncoding::Windows1252));
        // Encoding does not fail on a character the encoding lacks but writes a question mark,
        // which can't be undone; canEncode tells beforehand.
        QCOMPARE(encodeText(QStringLiteral("a\u4e2db"), TextEncoding::Windows1252), QByteArray("a?b"));
        QVERIFY(canEncode(QStringLiteral("\u4e2d"), TextEncoding::Utf8));
    }

    void readsFilesAndReportsFailures()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("a.css"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBFP {}");
        file.close();
        const TextFileReadResult ok = readTextFile(path);
        QVERIFY(ok.ok);
        QCOMPARE(ok.content.text, QStringLiteral("P {}"));
        QCOMPARE(ok.content.encoding, TextEncoding::Utf8Bom);

        const TextFileReadResult missing = readTextFile(dir.filePath(QStringLiteral("none.css")));
        QVERIFY(!missing.ok);
        QVERIFY(missing.errorText.contains(QStringLiteral("none.css")));
        const TextFileReadResult folder = readTextFile(dir.path());
        QVERIFY(!folder.ok);
        QVERIFY(!folder.errorText.isEmpty());
        // A device that never ends is refused, not read.
        if (QFileInfo::exists(QStringLiteral("/dev/zero")))
            QVERIFY(!readTextFile(QStringLiteral("/dev/zero")).ok);
    }
};

QTEST_APPLESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
