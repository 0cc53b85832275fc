/*
 * Builds a small modal form that collects a property name and value as typed, with a picture drawn
 * in code. The caller runs the dialog and reads name() and value() after it was accepted; nothing
 * is checked or trimmed here, so either may be empty. The Help button and F1 both go to the
 * callback given to the constructor.
 */
#include "app/commands/TCSSPropDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace {

QPixmap propertyPicture()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2B, 0x4A, 0x73), 1.5));
    p.setBrush(QColor(0xF4, 0xF7, 0xFB));
    p.drawRoundedRect(QRectF(3, 3, 24, 26), 2, 2);
    const QColor bars[] = {QColor(0xB0, 0x3A, 0x2E), QColor(0x1E, 0x84, 0x49), QColor(0x5D, 0x6D, 0x7E)};
    for (int i = 0; i < 3; ++i) {
        // The rows are 6 pixels apart, so the bars start at y = 8, 14 and 20, inside the sheet
        // that spans 3 to 29.
        p.fillRect(QRectF(7, 8 + i * 6, 6, 2.5), bars[i]);
        p.fillRect(QRectF(15, 8 + i * 6, 8, 2.5), QColor(0x5D, 0x6D, 0x7E));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1E, 0x84, 0x49));
    // The circle covers 19 to 31 both ways, so its centre is (25, 25), where the two strokes of
    // the plus sign cross.
    p.drawEllipse(QRectF(19, 19, 12, 12));
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(25, 21.5), QPointF(25, 28.5));
    p.drawLine(QPointF(21.5, 25), QPointF(28.5, 25));
    return pm;
}

} // namespace

TCSSPropDlg::TCSSPropDlg(const QString &selector, std::function<void(const QString &)> showHelp,
                         QWidget *parent)
    : QDialog(parent), m_showHelp(std::move(showHelp))
{
    setWindowTitle(tr("New Property"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    if (parent)
        setFont(QFont(parent->font().family(), font().pointSize()));
    // Only the family comes from the parent; the dialog keeps its own point size.
    resize(363, 185);

    auto *grid = new QGridLayout(this);
    auto *picture = new QLabel(this);
    picture->setPixmap(propertyPicture());
    picture->setFixedSize(32, 32);
    grid->addWidget(picture, 0, 0, Qt::AlignTop);

    m_introLabel = new QLabel(tr("Add a new property for %1").arg(selector), this);
    // Plain text, so that characters such as < in a selector are shown and not read as markup.
    m_introLabel->setTextFormat(Qt::PlainText);
    m_introLabel->setWordWrap(true);
    grid->addWidget(m_introLabel, 0, 1, 1, 2);

    auto *nameLabel = new QLabel(tr("Na&me:"), this);
    m_nameField = new QLineEdit(this);
    m_nameField->setFixedWidth(260);
    nameLabel->setBuddy(m_nameField);
    grid->addWidget(nameLabel, 1, 1);
    grid->addWidget(m_nameField, 1, 2);

    auto *valueLabel = new QLabel(tr("V&alue:"), this);
    m_valueField = new QLineEdit(this);
    m_valueField->setFixedWidth(260);
    valueLabel->setBuddy(m_valueField);
    grid->addWidget(valueLabel, 2, 1);
    grid->addWidget(m_valueField, 2, 2);
    // The empty row 3 takes up the spare height and keeps the buttons at the bottom.
    grid->setRowStretch(3, 1);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    QPushButton *help = buttons->addButton(tr("Help"), QDialogButtonBox::HelpRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so the callback is tested first.
        if (m_showHelp)
            m_showHelp(QStringLiteral("NewPropDialog"));
    });
    grid->addWidget(buttons, 4, 0, 1, 3);

    m_nameField->setFocus();
}

QString TCSSPropDlg::name() const
{
    return m_nameField->text();
}

QString TCSSPropDlg::value() const
{
    return m_valueField->text();
}

void TCSSPropDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && m_showHelp) {
        m_showHelp(QStringLiteral("NewPropDialog"));
        return;
    }
    // Other keys must reach QDialog, which handles Enter and Escape; F1 also goes there when no
    // callback was given.
    QDialog::keyPressEvent(event);
}
