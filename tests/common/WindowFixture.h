#pragma once

#include "app/app/DocumentController.h"
#include "app/app/TCSSWin.h"
#include "app/help/HelpWindow.h"
#include "core/sheet/PropertyLineModel.h"
#include "core/sheet/RuleListModel.h"
#include "core/sheet/StyleDocument.h"

#include "TestSupport.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSettings>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <memory>

// The main window under test, in a folder of the test's own that holds the per-user
// settings and where the open and save dialogs start. The window is shown and active, its
// two list models checked by QAbstractItemModelTester, and closed without the save question.
class WindowFixture
{
public:
    // Settings and folders in test mode, under the program's own names: from initTestCase().
    static void prepareApplication()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Ostrand"));
        QCoreApplication::setApplicationName(QStringLiteral("Velmara"));
    }

    // From init(): a fresh folder and settings. A new window starts from templateText,
    // written as Default.css, or from no template when it is empty. Returns the folder,
    // null when it could not be made.
    QTemporaryDir *begin(const QByteArray &templateText = QByteArray())
    {
        close();
        m_dir = std::make_unique<QTemporaryDir>();
        if (!m_dir->isValid())
            return nullptr;
        TestSupport::useSettingsFolder(m_dir->filePath(QStringLiteral("settings")));
        QString templateFile;
        if (!templateText.isEmpty()) {
            templateFile = writeFile(QStringLiteral("Default.css"), templateText);
            if (templateFile.isEmpty())
                return nullptr;
        }
        storeSetting(QStringLiteral("DefaultCSS"), templateFile);
        storeSetting(QStringLiteral("DialogPath"), m_dir->path());
        return m_dir.get();
    }

    // A stored setting, read by the next window that opens.
    static void storeSetting(const QString &key, const QVariant &value)
    {
        QSettings(QStringLiteral("Ostrand"), QStringLiteral("Velmara")).setValue(key, value);
    }

    // Writes a file in the folder; its path, empty when it could not be written.
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(m_dir->filePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return QString();
        return file.fileName();
    }

    // The window made but not shown yet, for a test of what comes before it shows.
    TCSSWin *make(const QString &argument = QString())
    {
        closeWindow();
        m_window = new TCSSWin(argument);
        m_ruleTester = std::make_unique<QAbstractItemModelTester>(
            m_window->document()->ruleModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_lineTester = std::make_unique<QAbstractItemModelTester>(
            m_window->document()->propertyModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        return m_window;
    }

    TCSSWin *open(const QString &argument = QString(), const QSize &size = QSize())
    {
        make(argument);
        if (size.isValid())
            m_window->resize(size);
        m_window->show();
        QApplication::setActiveWindow(m_window);
        if (!QTest::qWaitForWindowActive(m_window))
            qWarning("window not active");
        return m_window;
    }

    // Writes text as sheet.css in the folder and opens it in the window.
    bool openSheet(const QByteArray &text)
    {
        const QString path = writeFile(QStringLiteral("sheet.css"), text);
        return m_window && !path.isEmpty() && m_window->documents().OpenDocument(path);
    }

    // Closes the window, unless the test closed it already, and deletes it.
    void closeWindow()
    {
        m_ruleTester.reset();
        m_lineTester.reset();
        if (m_window) {
            m_window->document()->SetModified(false);
            if (m_window->isVisible())
                m_window->close();
            delete m_window;
        }
    }

    // The window, a help window the test left open, and the folder.
    void close()
    {
        closeWindow();
        if (HelpWindow::instance())
            delete HelpWindow::instance();
        m_dir.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QPointer<TCSSWin> m_window;
    std::unique_ptr<QAbstractItemModelTester> m_ruleTester;
    std::unique_ptr<QAbstractItemModelTester> m_lineTester;
};
