#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTest>

// Generated text compared with a reviewed copy under tests/data. After an intended change,
// VELMARA_REBASELINE=1 rewrites the copies; review their diff before committing them.
inline bool rebaselineGoldens()
{
    const QByteArray flag = qgetenv("VELMARA_REBASELINE");
    return !flag.isEmpty() && flag != "0";
}

// Compares line by line, so that a failure names the first line that differs.
inline void compareWithGolden(const QByteArray &actual, const QString &goldenPath)
{
    QFile golden(goldenPath);
    if (rebaselineGoldens()) {
        QVERIFY2(golden.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(goldenPath));
        QCOMPARE(golden.write(actual), qint64(actual.size()));
        golden.close();
    }
    QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(goldenPath));
    const QList<QByteArray> expected = golden.readAll().split('\n');
    const QList<QByteArray> lines = actual.split('\n');
    for (qsizetype i = 0; i < qMin(expected.size(), lines.size()); ++i) {
        if (lines.at(i) != expected.at(i)) {
            qWarning("%s differs at line %lld", qPrintable(goldenPath), qlonglong(i + 1));
            QCOMPARE(lines.at(i), expected.at(i));
        }
    }
    QCOMPARE(lines.size(), expected.size());
}
