// Commands other than the document's own: view, help, and the slots that the
// editing, preview, validation and import features fill in.
#include "app/app/TCSSWin.h"

#include "app/help/HelpWindow.h"
#include "app/options/OptionsController.h"
#include "core/sheet/StyleDocument.h"

#include <QAction>
#include <QDesktopServices>
#include <QMessageBox>
#include <QSplitter>
#include <QToolButton>
#include <QUrl>

namespace {
// The maker's addresses; shown in the Help menu's links.
const char HomePageAddress[] = "https://velmara.ostrand.example/";
const char SupportPageAddress[] = "https://velmara.ostrand.example/support/";
const char SupportMailAddress[] = "mailto:velmara@ostrand.example";
} // namespace

// Selector commands, the recent-files history and the import: TCSSWinSelectors.cpp

// ---- preview (filled by the preview feature)

// RefreshPreview, the preview pages and history, Work Offline and Print: TCSSWinPreview.cpp

void TCSSWin::PreviewPane1Click()
{
    // The shared action has inverted its check and put the button down or up to match.
    butPreviewClick();
}

void TCSSWin::butPreviewClick()
{
    if (m_previewPaneAction->isChecked()) {
        m_previewFrame->show();
        const QList<int> sizes = m_previewSplitter->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        const int height = m_options->settings().PreviewPaneHeight;
        m_previewSplitter->setSizes({qMax(0, total - height), height});
        RefreshPreview();
    } else {
        if (m_previewFrame->isVisible() && m_previewFrame->height() > 0)
            m_options->settings().PreviewPaneHeight = m_previewFrame->height();
        m_previewFrame->hide();
    }
}

// ---- help

void TCSSWin::HelpTopics1Click()
{
    HelpWindow::showTopic(QStringLiteral("Overview"));
}

void TCSSWin::QuickStart1Click()
{
    HelpWindow::showTopic(QStringLiteral("QuickStart"));
}

void TCSSWin::HomePage1Click()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(HomePageAddress)));
}

void TCSSWin::SupportPage1Click()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(SupportPageAddress)));
}

void TCSSWin::SendEmail1Click()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(SupportMailAddress)));
}

void TCSSWin::About1Click()
{
    QMessageBox box(this);
    box.setWindowTitle(tr("About Velmara"));
    box.setIconPixmap(windowIcon().pixmap(48, 48));
    box.setText(QStringLiteral("<b>%1</b>").arg(ProductName));
    box.setInformativeText(tr("Version %1\nAn editor for Cascading Style Sheets.")
                               .arg(QStringLiteral(VELMARA_VERSION)));
    box.exec();
}
