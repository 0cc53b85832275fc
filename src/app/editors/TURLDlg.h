#pragma once

#include "app/editors/EditorDialog.h"

#include <functional>

class QLineEdit;
class QPushButton;

enum class UrlTarget { File, Image };

// The address dialog: a typed address, or a local file made relative to the sheet.
class TURLDlg : public EditorDialog
{
    Q_OBJECT

public:
    // Returns the chosen file's full path, or an empty text when cancelled.
    using FileChooser = std::function<QString(QWidget *parent, UrlTarget target, const QString &folder)>;

    explicit TURLDlg(QWidget *parent = nullptr);

    // The full path of the sheet, or "Untitled.css" while it was never saved.
    void setDocumentFileName(const QString &fileName) { m_documentFileName = fileName; }
    void setFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }

    // On OK the address becomes the field's text, unchanged, and the result is true.
    bool Execute(QString &address, UrlTarget target);
    void preset(const QString &address, UrlTarget target);

    // Designer names and their roles:
    //   Edit1  m_addressField
    QLineEdit *m_addressField = nullptr;
    QPushButton *butBrowse = nullptr;

    void butBrowseClick();

    static QString chooseFile(QWidget *parent, UrlTarget target, const QString &folder);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_documentFileName = QStringLiteral("Untitled.css");
    UrlTarget m_target = UrlTarget::File;
    FileChooser m_fileChooser;
};
