#pragma once

#include "app/app/TCSSWin.h"
#include "app/help/HelpWindow.h"
#include "core/sheet/StyleDocument.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QSize>
#include <QStandardPaths>
#include <QTest>

#include <memory>

// The main window under test: shown and active, its two list models checked by
// QAbstractItemModelTester, and closed without the save question.
class WindowFixture
{
public:
    // Settings and folders in test mode, under the program's own names.
    static void prepareApplication()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Ostrand"));
        QCoreApplication::setApplicationName(QStringLiteral("Velmara"));
    }

    TCSSWin *open(const QString &argument = QString(), const QSize &size = QSize())
    {
        m_window = new TCSSWin(argument);
        m_ruleTester = std::make_unique<QAbstractItemModelTester>(
            m_window->document()->ruleModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_lineTester = std::make_unique<QAbstractItemModelTester>(
            m_window->document()->propertyModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        if (size.isValid())
            m_window->resize(size);
        m_window->show();
        QApplication::setActiveWindow(m_window);
        if (!QTest::qWaitForWindowActive(m_window))
            qWarning("window not active");
        return m_window;
    }

    // Also closes a help window the test left open.
    void close()
    {
        m_ruleTester.reset();
        m_lineTester.reset();
        if (m_window) {
            m_window->document()->SetModified(false);
            m_window->close();
            delete m_window;
        }
        if (HelpWindow::instance())
            delete HelpWindow::instance();
    }

private:
    QPointer<TCSSWin> m_window;
    std::unique_ptr<QAbstractItemModelTester> m_ruleTester;
    std::unique_ptr<QAbstractItemModelTester> m_lineTester;
};
