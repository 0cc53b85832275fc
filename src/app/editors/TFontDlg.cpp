/*
 * Edits a font list as free text beside twelve check boxes and keeps the two in step both ways. A
 * key released in the field makes Edit1KeyUp recompute the boxes, and a toggled box makes
 * CheckBox1Click rewrite the text. m_guard keeps the first path from setting off the second.
 * Hovering over a box only changes the sample label, not the list.
 */
#include "app/editors/TFontDlg.h"

#include "core/editors/FontList.h"
#include "app/editors/HoverCheckBox.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Compares whole names without regard to case: "arial" finds "Arial", but "Ari" does not.
bool isInstalledFont(const QString &family)
{
    const QStringList families = QFontDatabase::families();
    for (const QString &installed : families) {
        if (installed.compare(family, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

TFontDlg::TFontDlg(QWidget *parent)
    : EditorDialog(parent, QStringLiteral("FontDialog"))
{
    setWindowTitle(tr("Font Family"));

    auto *exampleLabel = new QLabel(tr("Example:"), this);
    m_fontSample = new QLabel(this);
    m_fontSample->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_fontSample->setFixedSize(151, 25);
    m_fontSample->setAlignment(Qt::AlignCenter);
    QFont panelFont = m_fontSample->font();
    panelFont.setPointSize(10);
    m_fontSample->setFont(panelFont);

    auto *top = new QHBoxLayout;
    top->addWidget(dialogIcon(this, QStyle::SP_MessageBoxInformation), 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addWidget(exampleLabel);
    top->addWidget(m_fontSample);
    top->addStretch();

    auto *fontLabel = new QLabel(tr("Font:"), this);
    m_fontListField = new QLineEdit(this);
    fontLabel->setBuddy(m_fontListField);
    // Lets the dialog see the field's key releases in eventFilter without a line edit subclass.
    m_fontListField->installEventFilter(this);

    auto *grid = new QGridLayout;
    for (int i = 0; i < int(boxes.size()); ++i) {
        auto *box = new HoverCheckBox(QLatin1String(FontBoxCaptions[size_t(i)]), this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        boxes[size_t(i)] = box;
        // Fills column by column, six boxes each: index 7 goes to row 1, column 1.
        grid->addWidget(box, i % 6, i / 6);
        // toggled is also emitted when code calls setChecked, which is why CheckBox1Click has to
        // look at m_guard.
        connect(box, &QCheckBox::toggled, this, [this, i] { CheckBox1Click(i); });
        connect(box, &HoverCheckBox::mouseEntered, this, [this, i] { CheckBox1MouseEnter(i); });
        connect(box, &HoverCheckBox::mouseLeft, this, &TFontDlg::CheckBox1MouseExit);
    }

    auto *buttons = new QVBoxLayout;
    addButtons(buttons, HelpButton::Shown);
    buttons->addStretch();

    auto *left = new QVBoxLayout;
    left->addLayout(top);
    left->addSpacing(8);
    left->addWidget(fontLabel);
    left->addWidget(m_fontListField);
    left->addSpacing(8);
    left->addLayout(grid);
    left->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    fixSize(416, 289);
}

void TFontDlg::preset(const QString &currentList)
{
    m_fontListField->setText(currentList);
    // setText causes no key release, so the boxes must be brought in step by hand.
    Edit1KeyUp();
    m_guard = false;
}

QString TFontDlg::Execute(const QString &currentList)
{
    preset(currentList);
    return exec() == QDialog::Accepted ? m_fontListField->text() : QString();
}

void TFontDlg::Edit1KeyUp()
{
    const FontBoxStates states = fontBoxStatesFor(m_fontListField->text());
    // setChecked emits toggled at once. Without the guard, each box changed here would rewrite the
    // text the user is still typing.
    m_guard = true;
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(states[i]);
    m_guard = false;
}

void TFontDlg::CheckBox1Click(int box)
{
    if (m_guard)
        return;
    // The box already has its new state when toggled arrives, so isChecked() tells whether its
    // font is to be added or removed.
    m_fontListField->setText(fontListAfterToggle(m_fontListField->text(), box, boxes[size_t(box)]->isChecked()));
}

void TFontDlg::CheckBox1MouseEnter(int box)
{
    const QString family = exampleFontFor(box);
    // Starts from the dialog's own font each time, so the family of the box hovered before is not
    // carried over.
    QFont font = this->font();
    // The generic names always have their stand-ins; other names only when installed.
    const bool generic = family != QLatin1String(FontBoxCaptions[size_t(box)]);
    // Qt silently substitutes another family for a missing one, so a missing font is reported in
    // words and not shown in a misleading sample.
    if (generic || isInstalledFont(family)) {
        font.setFamily(family);
        m_fontSample->setText(QLatin1String(FontBoxCaptions[size_t(box)]));
    } else {
        m_fontSample->setText(tr("[Not available]"));
    }
    font.setPointSize(10);
    m_fontSample->setFont(font);
}

void TFontDlg::CheckBox1MouseExit()
{
    m_fontSample->clear();
}

bool TFontDlg::eventFilter(QObject *watched, QEvent *event)
{
    // On release the key press has already changed the text, so the boxes are computed from the
    // new list. The event is still passed on to the base class.
    if (watched == m_fontListField && event->type() == QEvent::KeyRelease)
        Edit1KeyUp();
    return EditorDialog::eventFilter(watched, event);
}
