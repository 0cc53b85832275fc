#pragma once

#include <QWebEnginePage>

// The preview's page: every navigation passes Web1BeforeNavigate2, so the preview never
// leaves its own page file, and a link to a style sheet is handed to the editor instead.
class PreviewWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit PreviewWebPage(QObject *parent = nullptr);

    void setTempFileName(const QString &fileName) { m_tempFileName = fileName; }
    QString tempFileName() const { return m_tempFileName; }

signals:
    // A link to a local style sheet was clicked; emitted after the navigation was refused.
    void openSheetRequested(const QString &fileName);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    QString m_tempFileName;
};
