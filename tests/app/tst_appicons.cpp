// The window's icons: the desktop theme's where a freedesktop name fits, the program's
// own SVG drawings otherwise, sharp at any scale.
#include "app/app/AppIcons.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using IconFunction = QIcon (*)();
// QTest stores column values in QVariant, so the function pointer type has to be declared as a
// metatype before addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(IconFunction)

class TestAppIcons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void ownDrawingsWithoutATheme_data();
    void ownDrawingsWithoutATheme();
    void themeIconsWhereTheThemeHasThem_data();
    void themeIconsWhereTheThemeHasThem();
    void menuCommandsShareTheToolIcons();

private:
    void useTheme(const QStringList &names);
    // Holds the themes made by all the tests, each in a numbered subfolder, until the test object
    // is destroyed.
    QTemporaryDir m_themes;
};

namespace {

// How many pixels are not fully transparent.
int paintedPixels(const QImage &image)
{
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return painted;
}

// Both data-driven tests use this table, so each icon is asked for once with an empty theme and
// once with a full one. The second column is what QIcon::name() has to return in the full theme.
void addRows()
{
    QTest::addColumn<IconFunction>("icon");
    QTest::addColumn<QString>("themeName"); // empty: always our own drawing
    QTest::addRow("selector") << IconFunction(AppIcons::selector) << "";
    QTest::addRow("kept whole") << IconFunction(AppIcons::verbatim) << "";
    QTest::addRow("new") << IconFunction(AppIcons::newDocument) << "document-new";
    QTest::addRow("open") << IconFunction(AppIcons::open) << "document-open";
    QTest::addRow("save") << IconFunction(AppIcons::save) << "document-save";
    QTest::addRow("history") << IconFunction(AppIcons::history) << "document-open-recent";
    QTest::addRow("new selector") << IconFunction(AppIcons::newSelector) << "";
    QTest::addRow("new property") << IconFunction(AppIcons::newProperty) << "list-add";
    QTest::addRow("edit property") << IconFunction(AppIcons::editProperty) << "";
    QTest::addRow("delete property") << IconFunction(AppIcons::deleteProperty) << "edit-delete";
    QTest::addRow("preview") << IconFunction(AppIcons::preview) << "";
    QTest::addRow("validate") << IconFunction(AppIcons::validate) << "";
    QTest::addRow("offline") << IconFunction(AppIcons::offline) << "network-offline";
    QTest::addRow("undo") << IconFunction(AppIcons::undo) << "edit-undo";
    QTest::addRow("redo") << IconFunction(AppIcons::redo) << "edit-redo";
    QTest::addRow("application") << IconFunction(AppIcons::application) << "example.ostrand.Velmara";
}

} // namespace

void TestAppIcons::initTestCase()
{
    QVERIFY(m_themes.isValid());
}

void TestAppIcons::cleanup()
{
    // The theme name belongs to the whole application, so a test's theme would otherwise still be
    // set when the next one starts.
    QIcon::setThemeName(QString());
}

// A theme of its own in the test's folder, holding only the given icons.
void TestAppIcons::useTheme(const QStringList &names)
{
    static int count = 0;
    // A new number for each call gives a new folder, velmara-test-1, then velmara-test-2, so no
    // call finds the icon files of an earlier one.
    const QString theme = QStringLiteral("velmara-test-%1").arg(++count);
    QDir dir(m_themes.filePath(theme));
    QVERIFY(dir.mkpath(QStringLiteral("scalable/apps")));
    QFile index(dir.filePath(QStringLiteral("index.theme")));
    QVERIFY(index.open(QIODevice::WriteOnly));
    // Qt looks only into the directories that index.theme lists. The range from 8 to 512 covers
    // the 16-pixel size the tests ask for.
    index.write("[Icon Theme]\nName=Test\nDirectories=scalable/apps\n\n"
                "[scalable/apps]\nSize=16\nMinSize=8\nMaxSize=512\nType=Scalable\n");
    // The text may still be buffered until the file is closed, and it must be on disk before the
    // theme is chosen below.
    index.close();
    for (const QString &name : names) {
        QFile icon(dir.filePath(QStringLiteral("scalable/apps/") + name + QStringLiteral(".svg")));
        QVERIFY(icon.open(QIODevice::WriteOnly));
        icon.write("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                   "<rect width='16' height='16' fill='#f00'/></svg>");
    }
    // Replacing the search paths and emptying the fallback ones keeps icons installed on the
    // desktop out of the result. The name is set last, so it is looked up in these paths.
    QIcon::setThemeSearchPaths({m_themes.path()});
    QIcon::setFallbackSearchPaths({});
    QIcon::setThemeName(theme);
}

void TestAppIcons::ownDrawingsWithoutATheme_data()
{
    addRows();
}

void TestAppIcons::ownDrawingsWithoutATheme()
{
    QFETCH(IconFunction, icon);
    useTheme({});
    const QIcon shown = icon();
    // An icon taken from a theme carries its freedesktop name, so an empty name shows that the
    // program's own drawing was used.
    QVERIFY(shown.name().isEmpty());
    // Drawn afresh for every scale: a 16-pixel icon has 32 and 48 real pixels at 2× and 3×.
    for (const qreal scale : {1.0, 2.0, 3.0}) {
        const QPixmap pixmap = shown.pixmap(QSize(16, 16), scale);
        // QPixmap::size() counts real pixels, so the expected size at scale 3 is 48 by 48.
        QCOMPARE(pixmap.size(), QSize(16, 16) * scale);
        const int painted = paintedPixels(pixmap.toImage());
        // The limit grows with the area: more than 16 of 256 pixels at scale 1, 64 of 1024 at 2,
        // 144 of 2304 at 3. A blank drawing fails at each of them.
        QVERIFY2(painted > 16 * scale * scale, qPrintable(QString::number(painted)));
    }
}

void TestAppIcons::themeIconsWhereTheThemeHasThem_data()
{
    addRows();
}

void TestAppIcons::themeIconsWhereTheThemeHasThem()
{
    QFETCH(IconFunction, icon);
    QFETCH(QString, themeName);
    // The theme has every name we look for, and one that matches an own drawing's file.
    useTheme({QStringLiteral("document-new"), QStringLiteral("document-open"), QStringLiteral("document-save"),
              QStringLiteral("document-open-recent"), QStringLiteral("list-add"), QStringLiteral("edit-delete"),
              QStringLiteral("network-offline"), QStringLiteral("edit-undo"), QStringLiteral("edit-redo"),
              QStringLiteral("example.ostrand.Velmara"), QStringLiteral("selector")});
    const QIcon shown = icon();
    QCOMPARE(shown.name(), themeName);
    // At scale 2 the image is 32 by 32, so the pixel read below, (16, 16), lies at its middle. It
    // has to be red exactly when the row names a theme icon.
    const QImage image = shown.pixmap(QSize(16, 16), 2.0).toImage();
    // The test theme's icons are plain red squares.
    QCOMPARE(image.pixelColor(16, 16) == QColor(Qt::red), !themeName.isEmpty());
}

void TestAppIcons::menuCommandsShareTheToolIcons()
{
    useTheme({});
    // QIcon has no comparison operator, so the icons are compared as rendered images.
    const QImage save = AppIcons::save().pixmap(16, 16).toImage();
    QCOMPARE(AppIcons::forCommand("Save1Click").pixmap(16, 16).toImage(), save);
    QVERIFY(AppIcons::forCommand("About1Click").isNull());
}

QTEST_MAIN(TestAppIcons)
#include "tst_appicons.moc"
