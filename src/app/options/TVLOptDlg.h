#pragma once

#include <QDialog>

#include <functional>

class FileAssociation;
struct Settings;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The options dialog. The layout radio buttons and the Send To box act at once;
// everything else is applied when the dialog closes with OK.
class TVLOptDlg : public QDialog
{
    Q_OBJECT
public:
    // What the dialog asks of the main window.
    struct Hooks
    {
        std::function<void(bool xpLook)> applySkin;
        std::function<void()> clearHistories;
        // Borrows the main window's open dialog; returns the chosen file or an empty text.
        std::function<QString()> browseTemplate;
        std::function<void(const QString &topic)> showHelp;
        // Stores the settings as they now are; the dialog calls it as it closes, whatever
        // the button, since the layout buttons act at once.
        std::function<void()> storeSettings;
    };

    TVLOptDlg(Settings &settings, FileAssociation &association, const QString &programPath,
              const Hooks &hooks, QWidget *parent = nullptr);

    static const QString SingleLineExample;
    static const QString MultiLineExample;
    static const QString AsWrittenExample;

    QTabWidget *pages() const { return m_pages; }
    QString helpTopic() const;
    // A failure met while applying OK, empty when everything was written.
    QString lastError() const { return m_error; }

    QCheckBox *cbXPMenus = nullptr;
    QCheckBox *cbAdvColors = nullptr;
    QComboBox *cbValidationRules = nullptr; // 0: today's CSS, 1: original rules only
    QCheckBox *cbIgnoreEmpty = nullptr;
    QComboBox *cbColor = nullptr;
    QCheckBox *cbKeepNotation = nullptr;
    QRadioButton *rbSingle = nullptr;
    QRadioButton *rbMulti = nullptr;
    QRadioButton *rbAsWritten = nullptr;
    QCheckBox *cbKeepComments = nullptr;
    QPlainTextEdit *CSSMemo = nullptr;
    QCheckBox *cbCSS = nullptr;
    QCheckBox *cbEdit = nullptr;
    QCheckBox *cbSendTo = nullptr;
    QLineEdit *edSTemp = nullptr;
    QPushButton *edSTempBrowse = nullptr;
    QCheckBox *cbHistory = nullptr;
    QPushButton *DummyButton = nullptr;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void FormShow();
    void ShowFormatExample();
    void rbSingleClick();
    void rbMultiClick();
    void rbAsWrittenClick();
    void PCChange(int index);
    void cbSendToClick();
    void edSTempBeforeDialog();
    void Button3Click();

private:
    QWidget *buildGeneralPage();
    QWidget *buildFormattingPage();
    QWidget *buildAssociationsPage();
    QWidget *buildFilesPage();
    void FormClose();
    void report(const QString &error);

    Settings &m_settings;
    FileAssociation &m_association;
    QString m_program;
    Hooks m_hooks;
    QTabWidget *m_pages = nullptr;
    bool m_wasAssociatedOpen = false;
    bool m_wasAssociatedEdit = false;
    bool m_shown = false;
    QString m_error;
};
