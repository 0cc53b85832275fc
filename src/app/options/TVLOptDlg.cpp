/*
 * Edits the program's settings in place on four tabs. The constructor builds the pages, the first
 * show event loads most controls through FormShow(), and done() has FormClose() copy the controls
 * back when the dialog was accepted. Two things act at the click instead: the layout radio buttons
 * write their flags at once, because the example text is chosen from them, and the Send To box
 * creates or removes its shortcut. The associations for .css are compared with their state at
 * opening and changed last. File choice, help, skin, history and storing are reached through
 * hooks.
 */
#include "app/options/TVLOptDlg.h"

#include "core/desktop/FileAssociation.h"
#include "core/settings/SettingsStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

const QString TVLOptDlg::SingleLineExample =
    QStringLiteral("TD { font-family: Verdana; font-size: 11pt; color: #000080; }");
const QString TVLOptDlg::MultiLineExample =
    QStringLiteral("TD\r\n{\r\n\tfont-family: Verdana;\r\n\tfont-size: 11pt;\r\n\tcolor: #000080;\r\n}");
const QString TVLOptDlg::AsWrittenExample =
    QStringLiteral("/* Each rule as the file has it; */\r\nTD { font-family: Verdana;\r\n     font-size: 11pt; }\r\n"
                   "/* an edited rule keeps its own style. */");

namespace {
// One help topic for each tab, in tab order; helpTopic() uses the page index to pick it.
const QString Topics[] = {QStringLiteral("Options0"), QStringLiteral("Options1"),
                          QStringLiteral("Options2"), QStringLiteral("Options3")};
}

// The settings object is the caller's own, not a working copy, so what the dialog writes is
// visible outside at once. The settings and the association must outlive the dialog.
TVLOptDlg::TVLOptDlg(Settings &settings, FileAssociation &association, const QString &programPath,
                     const Hooks &hooks, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_association(association), m_program(programPath), m_hooks(hooks)
{
    setWindowTitle(tr("Options"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(482, 336);
    // Takes only the font family from the parent; the point size stays the dialog's own.
    if (parent)
        setFont(QFont(parent->font().family(), font().pointSize()));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    m_pages = new QTabWidget(this);
    m_pages->setUsesScrollButtons(false);
    // The order of the tabs is relied on elsewhere: PCChange() expects File Associations at index
    // 2, and Topics follows the same sequence.
    m_pages->addTab(buildGeneralPage(), tr("General"));
    m_pages->addTab(buildFormattingPage(), tr("CSS Formatting"));
    m_pages->addTab(buildAssociationsPage(), tr("File Associations"));
    m_pages->addTab(buildFilesPage(), tr("Files"));
    layout->addWidget(m_pages, 1);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    QPushButton *help = buttons->addButton(tr("Help"), QDialogButtonBox::HelpRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &TVLOptDlg::Button3Click);
    layout->addWidget(buttons);

    // Holds the focus so that no visible control shows a focus frame on opening.
    DummyButton = new QPushButton(this);
    DummyButton->setGeometry(-100, -100, 10, 10);
    // This button takes the focus when the dialog opens, and a focused auto-default button would
    // take the Enter key away from OK.
    DummyButton->setAutoDefault(false);
    // Tab never comes back to it, and a screen reader says where the focus is.
    DummyButton->setFocusPolicy(Qt::NoFocus);
    DummyButton->setAccessibleName(tr("Options"));

    connect(m_pages, &QTabWidget::currentChanged, this, &TVLOptDlg::PCChange);
}

QWidget *TVLOptDlg::buildGeneralPage()
{
    auto *page = new QWidget;
    auto *box = new QVBoxLayout(page);
    cbXPMenus = new QCheckBox(tr("Use &XP-style menus"), page);
    cbAdvColors = new QCheckBox(tr("Use &advanced color-selection dialog"), page);
    box->addWidget(cbXPMenus);
    box->addWidget(cbAdvColors);
    auto *rulesLabel = new QLabel(tr("&Validation:"), page);
    cbValidationRules = new QComboBox(page);
    // The order matters: index 1 stands for OriginalValidationRules in FormShow() and FormClose().
    cbValidationRules->addItems({tr("Check against today's CSS"),
                                 tr("Original rules only")});
    rulesLabel->setBuddy(cbValidationRules);
    auto *rulesRow = new QHBoxLayout;
    rulesRow->addWidget(rulesLabel);
    rulesRow->addWidget(cbValidationRules);
    rulesRow->addStretch();
    box->addLayout(rulesRow);
    box->addStretch();
    return page;
}

QWidget *TVLOptDlg::buildFormattingPage()
{
    auto *page = new QWidget;
    auto *box = new QVBoxLayout(page);
    cbIgnoreEmpty = new QCheckBox(page);
    // QCheckBox cannot wrap its caption; a buddy label that toggles it can.
    auto *ignoreRow = new QHBoxLayout;
    auto *ignoreLabel = new QLabel(
        tr("When &saving or copying style sheet files, don't save selectors which contain no properties"),
        page);
    ignoreLabel->setWordWrap(true);
    ignoreLabel->setBuddy(cbIgnoreEmpty);
    // A buddy label reacts only to its mnemonic key. Clicks on the text reach the check box
    // through eventFilter(), which recognises the label by the object name set below.
    ignoreLabel->installEventFilter(this);
    ignoreLabel->setObjectName(QStringLiteral("ignoreLabel"));
    ignoreRow->addWidget(cbIgnoreEmpty, 0, Qt::AlignTop);
    ignoreRow->addWidget(ignoreLabel, 1);
    box->addLayout(ignoreRow);

    auto *colorLabel = new QLabel(tr("Use this notation &format for colors:"), page);
    cbColor = new QComboBox(page);
    // Both entries show the same colour, as hex 80 is 128 and hex C0 is 192. Index 1 stands for
    // RgbColorNotation when the settings are loaded and saved.
    cbColor->addItems({tr("Hex (#0080C0)"), tr("RGB (0,128,192)")});
    colorLabel->setBuddy(cbColor);
    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(cbColor);
    colorRow->addStretch();
    box->addLayout(colorRow);
    cbKeepNotation = new QCheckBox(tr("&Keep each colour's notation"), page);
    box->addWidget(cbKeepNotation);

    auto *layoutRow = new QHBoxLayout;
    layoutRow->addWidget(new QLabel(tr("Format style rules as:"), page));
    rbSingle = new QRadioButton(tr("si&ngle lines"), page);
    rbMulti = new QRadioButton(tr("&multiple lines"), page);
    rbAsWritten = new QRadioButton(tr("as &written"), page);
    layoutRow->addWidget(rbSingle);
    layoutRow->addWidget(rbMulti);
    layoutRow->addWidget(rbAsWritten);
    layoutRow->addStretch();
    box->addLayout(layoutRow);
    // clicked is emitted for the user's action but not for setChecked(), so ShowFormatExample()
    // can tick a button without calling these slots again.
    connect(rbSingle, &QRadioButton::clicked, this, &TVLOptDlg::rbSingleClick);
    connect(rbMulti, &QRadioButton::clicked, this, &TVLOptDlg::rbMultiClick);
    connect(rbAsWritten, &QRadioButton::clicked, this, &TVLOptDlg::rbAsWrittenClick);
    cbKeepComments = new QCheckBox(tr("Keep c&omments"), page);
    // Loaded here while the page is built, unlike the other check boxes on this page, which
    // FormShow() fills.
    cbKeepComments->setChecked(m_settings.KeepComments);
    box->addWidget(cbKeepComments);

    box->addWidget(new QLabel(tr("Example:"), page));
    CSSMemo = new QPlainTextEdit(page);
    CSSMemo->setReadOnly(true);
    CSSMemo->setFixedSize(336, 91);
    // The memo is a picture of the format, not an editor: it takes no focus, selection or context
    // menu, keeps the arrow cursor and, through the filter below, gets no mouse presses.
    CSSMemo->setFocusPolicy(Qt::NoFocus);
    CSSMemo->setContextMenuPolicy(Qt::NoContextMenu);
    CSSMemo->viewport()->setCursor(Qt::ArrowCursor);
    CSSMemo->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette memoPalette = CSSMemo->palette();
    // Paints the text background in the button colour, so the memo does not look like a field to
    // type in.
    memoPalette.setColor(QPalette::Base, memoPalette.color(QPalette::Button));
    CSSMemo->setPalette(memoPalette);
    CSSMemo->viewport()->installEventFilter(this);
    box->addWidget(CSSMemo);
    box->addStretch();
    return page;
}

// The first two boxes take effect only when the dialog is accepted, in FormClose(). The Send To
// box acts as soon as it is clicked, and its state is read when this tab is opened.
QWidget *TVLOptDlg::buildAssociationsPage()
{
    auto *page = new QWidget;
    auto *box = new QVBoxLayout(page);
    cbCSS = new QCheckBox(tr("Set Velmara to be the &default editor for .CSS files"), page);
    cbEdit = new QCheckBox(tr("Set Velmara to be the &Edit action for .CSS files"), page);
    cbSendTo = new QCheckBox(tr("Include a &shortcut to Velmara on the Send To menu"), page);
    box->addWidget(cbCSS);
    box->addWidget(cbEdit);
    box->addWidget(cbSendTo);
    box->addStretch();
    // With clicked, the setChecked() in PCChange() does not reach the slot; where the shortcut
    // must be written there, PCChange() calls the slot itself.
    connect(cbSendTo, &QCheckBox::clicked, this, &TVLOptDlg::cbSendToClick);
    return page;
}

QWidget *TVLOptDlg::buildFilesPage()
{
    auto *page = new QWidget;
    auto *box = new QVBoxLayout(page);
    auto *label = new QLabel(tr("Use this te&mplate file when creating a new style sheet:"), page);
    edSTemp = new QLineEdit(page);
    // The field, the gap of 2 and the button of 26 together make 405 pixels: 377 + 2 + 26.
    edSTemp->setFixedWidth(405 - 28);
    edSTempBrowse = new QPushButton(QStringLiteral("..."), page);
    edSTempBrowse->setFixedWidth(26);
    edSTempBrowse->setAccessibleName(tr("Browse for a template file"));
    // Keeps OK the default button even while this one has the focus.
    edSTempBrowse->setAutoDefault(false);
    label->setBuddy(edSTemp);
    connect(edSTempBrowse, &QPushButton::clicked, this, &TVLOptDlg::edSTempBeforeDialog);
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(edSTemp);
    row->addWidget(edSTempBrowse);
    row->addStretch();
    box->addWidget(label);
    box->addLayout(row);
    cbHistory = new QCheckBox(tr("&Use the History list to track recent documents"), page);
    box->addSpacing(8);
    box->addWidget(cbHistory);
    box->addStretch();
    return page;
}

void TVLOptDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Loads the controls on the first show only; a later show event would otherwise overwrite what
    // the user has entered and jump back to the first tab.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// Brings the controls in line with the settings and the desktop. It must run before FormClose(),
// which writes these controls back and compares the association boxes with the state remembered
// here.
void TVLOptDlg::FormShow()
{
    m_pages->setCurrentIndex(0);
    cbIgnoreEmpty->setChecked(m_settings.IgnoreEmptyRules);
    edSTemp->setText(m_settings.TemplateFileName);
    ShowFormatExample();
    // The state found now is kept apart from the check boxes, so that FormClose() can tell a box
    // the user changed from one that merely shows how things are.
    m_wasAssociatedOpen = m_association.IsFileTypeAssociated(QStringLiteral(".css"), QStringLiteral("open"));
    m_wasAssociatedEdit = m_association.IsFileTypeAssociated(QStringLiteral(".css"), QStringLiteral("Edit"));
    cbCSS->setChecked(m_wasAssociatedOpen);
    cbEdit->setChecked(m_wasAssociatedEdit);
    cbHistory->setChecked(m_settings.UseHistory);
    cbXPMenus->setChecked(m_settings.XPSkin);
    cbColor->setCurrentIndex(m_settings.RgbColorNotation ? 1 : 0);
    cbKeepNotation->setChecked(m_settings.KeepColorNotation);
    cbAdvColors->setChecked(m_settings.AdvancedColorDialog);
    cbValidationRules->setCurrentIndex(m_settings.OriginalValidationRules ? 1 : 0);
    // A focus policy of NoFocus rules out Tab and clicks, but setFocus() from code still works.
    DummyButton->setFocus();
}

// Picks the example and the radio button from the two layout flags. AsWrittenLayout is tested
// first and wins even if MultilineLayout is also true; with both false the rules are shown on
// single lines.
void TVLOptDlg::ShowFormatExample()
{
    if (m_settings.AsWrittenLayout) {
        CSSMemo->setPlainText(AsWrittenExample);
        rbAsWritten->setChecked(true);
    } else if (m_settings.MultilineLayout) {
        CSSMemo->setPlainText(MultiLineExample);
        rbMulti->setChecked(true);
    } else {
        CSSMemo->setPlainText(SingleLineExample);
        rbSingle->setChecked(true);
    }
}

// Both flags are cleared, since single lines is what remains when neither is set. They must be
// written before ShowFormatExample(), which reads the settings and not the buttons.
void TVLOptDlg::rbSingleClick()
{
    m_settings.MultilineLayout = false;
    m_settings.AsWrittenLayout = false;
    m_settings.LayoutChosen = true;
    ShowFormatExample();
}

void TVLOptDlg::rbMultiClick()
{
    m_settings.MultilineLayout = true;
    // Has to be cleared as well, or it would still take precedence over MultilineLayout.
    m_settings.AsWrittenLayout = false;
    m_settings.LayoutChosen = true;
    ShowFormatExample();
}

void TVLOptDlg::rbAsWrittenClick()
{
    // MultilineLayout keeps its value. Choosing multiple lines and then as written leaves both
    // flags true, which ShowFormatExample() resolves in favour of as written.
    m_settings.AsWrittenLayout = true;
    m_settings.LayoutChosen = true;
    ShowFormatExample();
}

void TVLOptDlg::PCChange(int index)
{
    // Index 2 is the File Associations tab. The shortcut is looked up on each switch to it, so the
    // box shows the present state and not the one at opening.
    if (index != 2)
        return;
    const bool has = m_association.HasSendToShortcut();
    // Must be read before setChecked() overwrites it. On the first visit with a shortcut present
    // the box goes from clear to ticked and the shortcut is written; on a later visit it is
    // already ticked and nothing is written. Without a shortcut the box is cleared and nothing is
    // removed.
    const bool wasTicked = cbSendTo->isChecked();
    cbSendTo->setChecked(has);
    // Ticking it here writes the shortcut anew, pointing at the running program.
    if (has && !wasTicked)
        cbSendToClick();
}

// Takes its direction from the box as it stands: ticked creates the shortcut, clear removes it.
// Callers therefore set the box first.
void TVLOptDlg::cbSendToClick()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool ok = m_association.SetSendToShortcut(
        m_program, cbSendTo->isChecked() ? FileAssociation::Shortcut::Create : FileAssociation::Shortcut::Remove,
        &error);
    // Comes before report(), whose message box would otherwise wait for the user under a busy
    // cursor.
    QGuiApplication::restoreOverrideCursor();
    if (!ok)
        report(error);
}

void TVLOptDlg::edSTempBeforeDialog()
{
    if (!m_hooks.browseTemplate)
        return;
    // An empty result means that no file was chosen, and the text already in the field stays.
    const QString chosen = m_hooks.browseTemplate();
    if (!chosen.isEmpty())
        edSTemp->setText(chosen);
}

QString TVLOptDlg::helpTopic() const
{
    // The index is held within 0 to 3, since a tab widget without a current page reports -1, which
    // must not reach the array. On the Files tab, index 3 gives "Options3".
    return Topics[qBound(0, m_pages->currentIndex(), 3)];
}

void TVLOptDlg::Button3Click()
{
    if (m_hooks.showHelp)
        m_hooks.showHelp(helpTopic());
}

void TVLOptDlg::keyPressEvent(QKeyEvent *event)
{
    // F1 does the same as the Help button. Other keys go on to QDialog, which handles Enter and
    // Escape.
    if (event->key() == Qt::Key_F1) {
        Button3Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TVLOptDlg::eventFilter(QObject *watched, QEvent *event)
{
    // The pointer is tested first because the label's filter is installed before the memo is
    // created. Returning true keeps presses and releases from the memo; the focus goes to the
    // current page instead.
    if (CSSMemo && watched == CSSMemo->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        m_pages->currentWidget()->setFocus();
        return true;
    }
    // Toggles on the release alone, so one click changes the box once.
    if (watched->objectName() == QLatin1String("ignoreLabel") && event->type() == QEvent::MouseButtonRelease) {
        cbIgnoreEmpty->toggle();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Accepting, rejecting and closing the window all end here. The controls are copied into the
// settings only on acceptance, and that has to happen before the store hook runs, or the old
// values would be stored.
void TVLOptDlg::done(int result)
{
    if (result == QDialog::Accepted)
        FormClose();
    // Also after a failed association: what OK applied before it stays applied.
    if (m_hooks.storeSettings)
        m_hooks.storeSettings();
    QDialog::done(result);
}

void TVLOptDlg::report(const QString &error)
{
    m_error = error;
    QMessageBox::critical(this, tr("Options"), error);
}

// Copies the controls into the settings, applies the skin and only then changes the associations.
// Since a failed association returns early, this order ensures that the settings have all been
// taken over by then.
void TVLOptDlg::FormClose()
{
    m_settings.IgnoreEmptyRules = cbIgnoreEmpty->isChecked();
    m_settings.KeepComments = cbKeepComments->isChecked();
    m_settings.TemplateFileName = edSTemp->text();
    m_settings.UseHistory = cbHistory->isChecked();
    // Switching the history off also clears the lists already recorded, if the owner supplied a
    // hook for it.
    if (!m_settings.UseHistory && m_hooks.clearHistories)
        m_hooks.clearHistories();
    m_settings.RgbColorNotation = cbColor->currentIndex() == 1;
    m_settings.KeepColorNotation = cbKeepNotation->isChecked();
    m_settings.AdvancedColorDialog = cbAdvColors->isChecked();
    m_settings.OriginalValidationRules = cbValidationRules->currentIndex() == 1;
    m_settings.XPSkin = cbXPMenus->isChecked();
    if (m_hooks.applySkin)
        m_hooks.applySkin(m_settings.XPSkin);

    // Only a box the user changed writes anything; a failure stops the rest.
    QString error;
    // Pairs each box with its state at opening and its verb, "open" before "Edit". If "open"
    // fails, "Edit" is not attempted.
    const struct { QCheckBox *box; bool was; QString verb; } verbs[] = {
        {cbCSS, m_wasAssociatedOpen, QStringLiteral("open")},
        {cbEdit, m_wasAssociatedEdit, QStringLiteral("Edit")},
    };
    for (const auto &v : verbs) {
        // Starts as true so that an unchanged box counts as success. A box that was clear and is
        // now ticked associates the verb, one that was ticked and is now clear removes it, and
        // equal states fall through both tests.
        bool ok = true;
        if (!v.was && v.box->isChecked())
            ok = m_association.AssociateFileType(QStringLiteral(".css"), v.verb, &error);
        else if (v.was && !v.box->isChecked())
            ok = m_association.UnassociateFileType(QStringLiteral(".css"), v.verb, &error);
        if (!ok) {
            report(error);
            return;
        }
    }
}
