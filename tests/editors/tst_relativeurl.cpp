#include "editors/RelativeUrl.h"

#include <QtTest>

class TestRelativeUrl : public QObject
{
    Q_OBJECT

private slots:
    void relative_data();
    void relative();
    void folder();
};

void TestRelativeUrl::relative_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<QString>("expected");

    QTest::addRow("sibling folder") << "/site/css/main.css" << "/site/img/logo.gif" << false << "../img/logo.gif";
    QTest::addRow("same folder") << "/site/css/main.css" << "/site/css/bg.png" << false << "bg.png";
    QTest::addRow("sub folder") << "/site/main.css" << "/site/img/a/b.png" << false << "img/a/b.png";
    QTest::addRow("two levels up") << "/site/css/deep/main.css" << "/site/x.htm" << false << "../../x.htm";
    QTest::addRow("nothing in common") << "/a/b/main.css" << "/c/d.gif" << false << "../../c/d.gif";
    QTest::addRow("sheet at the root") << "/main.css" << "/img/a.gif" << false << "img/a.gif";
    QTest::addRow("folders differing in case are different")
        << "/Site/CSS/main.css" << "/site/pages/index.htm" << false << "../../site/pages/index.htm";
    QTest::addRow("folders differing in case, ignoring case")
        << "/Site/CSS/main.css" << "/site/pages/index.htm" << true << "../pages/index.htm";
    QTest::addRow("dot segments are resolved")
        << "/site/css/../css/main.css" << "/site/img/./a.gif" << false << "../img/a.gif";
    QTest::addRow("spaces kept") << "/my site/main.css" << "/my site/a b.gif" << false << "a b.gif";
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
    QCOMPARE(sheetFolder(QStringLiteral("/main.css")), QStringLiteral("/"));
}

QTEST_APPLESS_MAIN(TestRelativeUrl)
#include "tst_relativeurl.moc"
