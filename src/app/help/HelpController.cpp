/*
 * Answers the Help menu: two entries show built-in topics through HelpWindow, three hand an
 * address to the desktop, and About opens a modal box.
 */
#include "app/help/HelpController.h"

#include "app/app/TCSSWin.h"
#include "app/help/HelpWindow.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>
#include <QWidget>

namespace {
// The maker's addresses; shown in the Help menu's links.
const char HomePageAddress[] = "https://velmara.ostrand.example/";
const char SupportPageAddress[] = "https://velmara.ostrand.example/support/";
// The mailto scheme lets this go through openUrl() like the web pages; the desktop then starts its
// mail program.
const char SupportMailAddress[] = "mailto:velmara@ostrand.example";
} // namespace

// The window is also the QObject parent, so it deletes this controller, and m_window stays valid
// for as long as the slots can run.
HelpController::HelpController(QWidget *window) : QObject(window), m_window(window)
{
}

void HelpController::HelpTopics1Click()
{
    // The text is a resource name, not a title, and must match a page under :/help.
    HelpWindow::showTopic(QStringLiteral("Overview"));
}

void HelpController::QuickStart1Click()
{
    HelpWindow::showTopic(QStringLiteral("QuickStart"));
}

void HelpController::HomePage1Click()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(HomePageAddress)));
}

void HelpController::SupportPage1Click()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(SupportPageAddress)));
}

void HelpController::SendEmail1Click()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(SupportMailAddress)));
}

void HelpController::About1Click()
{
    QMessageBox box(m_window);
    box.setWindowTitle(tr("About Velmara"));
    box.setIconPixmap(m_window->windowIcon().pixmap(48, 48));
    box.setText(QStringLiteral("<b>%1</b>").arg(TCSSWin::ProductName));
    // QStringLiteral needs a literal, so VELMARA_VERSION must be defined as a quoted string.
    box.setInformativeText(tr("Version %1\nAn editor for Cascading Style Sheets.").arg(QStringLiteral(VELMARA_VERSION)));
    box.exec();
}
