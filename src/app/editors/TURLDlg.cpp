/*
 * Lets the user type a URL or browse for a file, whose path is then written relative to the style
 * sheet named by m_documentFileName. The UrlTarget given to preset or Execute selects the window
 * title and, on browsing, the file filters and the picture preview. The typed text is returned
 * just as it stands in the field.
 */
#include "app/editors/TURLDlg.h"

#include "core/editors/RelativeUrl.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The picture chooser shows the picture under the cursor beside the file list.
void addPicturePreview(QFileDialog &dialog)
{
    // Must come first: a native file dialog offers no Qt layout that a widget could be added to.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // Qt does not promise that the layout is a grid. If it is not, the chooser simply works
    // without a preview.
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    if (!grid)
        return;
    auto *preview = new QLabel(&dialog);
    preview->setFixedSize(160, 160);
    preview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    preview->setAlignment(Qt::AlignCenter);
    // Adds a new column to the right of the existing ones, spanning all rows.
    grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1, Qt::AlignTop);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString &path) {
        QImageReader reader(path);
        // Asks for the size without decoding the picture, so that a large one can be scaled while
        // it is read. If the size is unknown, the picture is read unscaled.
        const QSize size = reader.size();
        if (size.isValid())
            reader.setScaledSize(size.scaled(preview->size() - QSize(8, 8), Qt::KeepAspectRatio).boundedTo(size));
        const QImage image = reader.read();
        // Folders and unreadable files give a null image; clearing removes the picture shown
        // before.
        if (image.isNull())
            preview->clear();
        else
            preview->setPixmap(QPixmap::fromImage(image));
    });
}

} // namespace

TURLDlg::TURLDlg(QWidget *parent)
    : EditorDialog(parent, QStringLiteral("URLDialog"))
{
    setWindowTitle(tr("File URL"));

    auto *text = new QLabel(tr("Type an absolute or relative URL below, or click Browse to enter the relative "
                               "URL of a local file. (URLs are relative to the location of the style sheet, "
                               "not the document to which the sheet is linked.)"),
                            this);
    text->setWordWrap(true);
    auto *top = new QHBoxLayout;
    top->addWidget(dialogIcon(this, QStyle::SP_MessageBoxInformation), 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addWidget(text, 1);

    auto *urlLabel = new QLabel(tr("U&RL:"), this);
    m_addressField = new QLineEdit(this);
    m_addressField->setMinimumWidth(385);
    urlLabel->setBuddy(m_addressField);
    butBrowse = new QPushButton(style()->standardIcon(QStyle::SP_DirOpenIcon), tr("&Browse..."), this);
    // Push buttons in a dialog are auto-default unless told otherwise; with this off, Enter in the
    // URL field cannot press Browse.
    butBrowse->setAutoDefault(false);
    connect(butBrowse, &QPushButton::clicked, this, &TURLDlg::butBrowseClick);

    auto *field = new QGridLayout;
    field->addWidget(urlLabel, 0, 0);
    field->addWidget(m_addressField, 0, 1);
    field->addWidget(butBrowse, 1, 1, Qt::AlignRight);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    addButtons(buttons, HelpButton::Shown);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(field);
    layout->addStretch();
    layout->addLayout(buttons);

    fixSize(460, 160);
}

void TURLDlg::preset(const QString &address, UrlTarget target)
{
    m_addressField->setText(address);
    m_target = target;
    setWindowTitle(target == UrlTarget::Image ? tr("Image URL") : tr("File URL"));
}

// `address` is both input and result, and is written only after OK, so Cancel leaves the caller's
// text untouched.
bool TURLDlg::Execute(QString &address, UrlTarget target)
{
    preset(address, target);
    if (exec() != QDialog::Accepted)
        return false;
    address = m_addressField->text();
    return true;
}

// Whether Browse is enabled is decided at each showing, so m_documentFileName must be set before
// the dialog opens.
void TURLDlg::showEvent(QShowEvent *event)
{
    EditorDialog::showEvent(event);
    m_addressField->setFocus(Qt::OtherFocusReason);
    m_addressField->selectAll();
    // A relative address needs the folder of a saved sheet.
    butBrowse->setEnabled(QFileInfo(m_documentFileName).isFile());
}

void TURLDlg::butBrowseClick()
{
    const QString folder = sheetFolder(m_documentFileName);
    // A chooser set in m_fileChooser replaces the built-in file dialog. It gets the same arguments
    // and likewise returns an empty text for "nothing chosen", which keeps the field unchanged.
    const QString file =
        m_fileChooser ? m_fileChooser(this, m_target, folder) : chooseFile(this, m_target, folder);
    if (file.isEmpty())
        return;
    // Replaces the whole field, including anything typed before.
    m_addressField->setText(relativeUrl(m_documentFileName, file));
}

QString TURLDlg::chooseFile(QWidget *parent, UrlTarget target, const QString &folder)
{
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDirectory(folder);
    if (target == UrlTarget::Image) {
        dialog.setWindowTitle(tr("Open Picture"));
        dialog.setNameFilter(tr("Web Images (*.jpg *.jpe *.jpeg *.gif *.png)"));
        // Only pictures get the preview, so the other branch leaves the choice of a native dialog
        // to Qt.
        addPicturePreview(dialog);
    } else {
        dialog.setWindowTitle(tr("Open"));
        dialog.setNameFilters({tr("Web Pages (*.htm *.html *.shtm *.shtml *.asp *.wml *.xml *.hta)"),
                               tr("All Files (*)")});
    }
    // The list is checked as well because constFirst must not be called on an empty one.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
