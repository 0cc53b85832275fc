/*
 * Shows the findings of a validation run as a list, with a panel below for the message and icon of
 * the selected one. FillReport copies the findings, measures the columns and builds one list item
 * for each row of the validation report; each item carries the position of its finding in
 * m_findings, so the list and m_findings have to change together. FindingDelegate paints from the
 * item data and the window's column offsets, while TLBClick fills the panel. Locating, rechecking
 * and help leave through the hooks, and closing writes the window's place to the bounds it was
 * given.
 */
#include "app/validation/TCSSVal.h"

#include "app/validation/FindingIcons.h"
#include "core/settings/SettingsStore.h"
#include "core/validation/ValidationReport.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSizeGrip>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

QString TCSSVal::caption()
{
    return validationReportCaption();
}

QString TCSSVal::explanation()
{
    return originalReportExplanation();
}

namespace {

constexpr int RowHeight = 16;
// Index into m_findings, not the row number, since the report decides the order and may fold
// repeated findings into one row.
constexpr int FindingRole = Qt::UserRole + 1;
constexpr int RepeatsRole = Qt::UserRole + 3; // on the first row of repeated findings: how many

// Bold selector at 22, property and value at the window's two measured columns.
class FindingDelegate : public QStyledItemDelegate
{
public:
    explicit FindingDelegate(TCSSVal *window) : QStyledItemDelegate(window), m_window(window) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QSize fill = index.data(Qt::SizeHintRole).toSize();
        if (fill.isValid())
            return fill;
        return {QStyledItemDelegate::sizeHint(option, index).width(), RowHeight};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette &pal = option.palette;
        painter->fillRect(option.rect, selected ? pal.highlight() : pal.base());
        painter->setPen(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));

        const auto kind = FindingKind(index.data(Qt::UserRole + 2).toInt());
        findingIcon(kind).paint(painter, QRect(option.rect.left() + 2, option.rect.top(), 16, 16));

        const QStringList fields = index.data(Qt::DisplayRole).toString().split(QLatin1Char('\t'));
        QFont bold = option.font;
        bold.setBold(true);
        const QFontMetrics fm(option.font);
        // drawText takes the baseline: the text's height is centred in the row and the ascent
        // added. With a 16 pixel row, a font height of 14 and an ascent of 11 that gives 8 - 7 +
        // 11 = 12 below the row's top.
        const int y = option.rect.top() + option.rect.height() / 2 - fm.height() / 2 + fm.ascent();
        painter->setFont(bold);
        painter->drawText(option.rect.left() + 22, y, fields.value(0));
        painter->setFont(option.font);
        painter->drawText(option.rect.left() + m_window->ColumnTwoX, y, fields.value(1));
        painter->drawText(option.rect.left() + m_window->ColumnThreeX, y, fields.value(2));
        const int repeats = index.data(RepeatsRole).toInt();
        if (repeats > 1) {
            const int x = m_window->ColumnThreeX + fm.horizontalAdvance(fields.value(2)) + 8;
            painter->drawText(option.rect.left() + x, y, TCSSVal::tr("(%1 like this)").arg(repeats));
        }
    }

private:
    TCSSVal *m_window;
};

} // namespace

// The window deletes itself on close, so a holder needs a pointer that notices this, such as
// QPointer. bounds is kept by reference and must outlive the window; hooks is copied.
TCSSVal::TCSSVal(QWidget *mainWindow, ValidationBounds &bounds, const Hooks &hooks)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      m_mainWindow(mainWindow), m_bounds(bounds), m_hooks(hooks)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption());
    setMinimumSize(324, 214);
    resize(480, 286);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(3);

    m_explanationLabel = new QLabel(explanation(), this);
    m_explanationLabel->setWordWrap(true);
    m_explanationLabel->setMinimumHeight(30);
    m_explanationLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_explanationLabel);

    m_findingList = new QListWidget(this);
    m_findingList->setAccessibleName(tr("Findings"));
    m_findingList->setItemDelegate(new FindingDelegate(this));
    // Valid only while every row has the same size, which FillReport ensures by giving all items
    // one rowSize.
    m_findingList->setUniformItemSizes(true);
    m_findingList->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_findingList, 1);
    // Current row and selection change through separate signals and TLBClick tests both, so it
    // listens to both; running it twice gives the same panel.
    connect(m_findingList, &QListWidget::currentRowChanged, this, &TCSSVal::TLBClick);
    connect(m_findingList, &QListWidget::itemSelectionChanged, this, &TCSSVal::TLBClick);
    connect(m_findingList, &QListWidget::itemDoubleClicked, this, &TCSSVal::TLBDblClick);

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setFixedHeight(40);
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(6, 5, 5, 5);
    m_kindIcon = new QLabel(panel);
    m_kindIcon->setFixedSize(16, 16);
    m_messageLabel = new QLabel(panel);
    m_messageLabel->setWordWrap(true);
    // Without this QLabel would guess the format and could take markup-like text in a message as
    // rich text.
    m_messageLabel->setTextFormat(Qt::PlainText);
    panelLayout->addWidget(m_kindIcon, 0, Qt::AlignTop);
    panelLayout->addSpacing(8);
    panelLayout->addWidget(m_messageLabel, 1);
    layout->addWidget(panel);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_recheckButton = new QPushButton(tr("&Recheck"), this);
    m_helpButton = new QPushButton(tr("&Help"), this);
    m_closeButton = new QPushButton(tr("Clo&se"), this);
    for (QPushButton *b : {m_recheckButton, m_helpButton, m_closeButton}) {
        b->setFixedSize(75, 25);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addWidget(new QSizeGrip(this), 0, Qt::AlignBottom | Qt::AlignRight);
    layout->addLayout(buttons);
    connect(m_recheckButton, &QPushButton::clicked, this, &TCSSVal::Button3Click);
    connect(m_helpButton, &QPushButton::clicked, this, [this] {
        if (m_hooks.help)
            m_hooks.help();
    });
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);

    setTabOrder(m_findingList, m_recheckButton);
    // Seen by the window before any control.
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, m_helpButton, &QPushButton::click);
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);
}

void TCSSVal::clearReport()
{
    m_kindIcon->clear();
    m_messageLabel->clear();
    // The list goes before m_findings: clearing it can emit signals that run TLBClick, which may
    // still look up a finding.
    m_findingList->clear();
    m_findings.clear();
}

bool TCSSVal::isEmpty() const
{
    return m_findingList->count() == 0;
}

void TCSSVal::FillReport(const ValidationFindings &findings, ValidationRules rules)
{
    m_messageLabel->clear();
    m_findingList->clear();
    m_findings = findings;

    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    const QFontMetrics regular(font());
    int w1 = 0;
    int w2 = 0;
    int w3 = 0;
    for (const TError &e : findings) {
        w1 = qMax(w1, boldMetrics.horizontalAdvance(e.SelectorText));
        w2 = qMax(w2, regular.horizontalAdvance(e.PropertyName));
        w3 = qMax(w3, regular.horizontalAdvance(e.ValueText));
    }
    // Each column starts 16 pixels after the widest text of the one before, and the selector
    // starts at 22. With w1 = 60 and w2 = 50, column two is at 22 + 60 + 16 = 98 and column three
    // at 98 + 50 + 16 = 164.
    ColumnTwoX = w1 + 38;
    ColumnThreeX = w1 + w2 + 54;
    // Long selectors push the columns far right: the rows are as wide as their text,
    // so the list scrolls sideways instead of hiding the property and the value.
    const QSize rowSize(ColumnThreeX + w3 + 8 + regular.horizontalAdvance(tr("(%1 like this)").arg(99999)),
                        RowHeight);

    // row.finding is a position in findings; m_findings is a copy in the same order, so the stored
    // index fits both.
    const ValidationReport report = buildValidationReport(findings, rules);
    for (const ValidationReport::Row &row : report.rows) {
        const TError &e = findings.at(row.finding);
        auto *item = new QListWidgetItem(e.SelectorText + QLatin1Char('\t') + e.PropertyName + QLatin1Char('\t')
                                         + e.ValueText);
        item->setData(FindingRole, row.finding);
        item->setData(Qt::UserRole + 2, int(e.Kind));
        item->setData(RepeatsRole, row.repeats);
        item->setSizeHint(rowSize);
        m_findingList->addItem(item);
    }
    setWindowTitle(report.caption);
    m_explanationLabel->setText(report.explanation);

    // A report already on screen keeps its place and starts with nothing selected. TLBClick is
    // called outright because no signal comes when the current row was already -1.
    if (isVisible()) {
        m_findingList->setCurrentRow(-1);
        m_findingList->clearSelection();
        TLBClick();
        return;
    }
    // Placed before show() so that the window does not appear elsewhere first.
    FormShow();
    show();
}

void TCSSVal::FormShow()
{
    if (m_mainWindow)
        setFont(QFont(m_mainWindow->font().family(), font().pointSize()));
    int top = y();
    if (m_hooks.defaultTop)
        top = m_hooks.defaultTop();
    move(445, top);
    if (m_bounds.isPlaced())
        setGeometry(m_bounds.left, m_bounds.top, m_bounds.width, m_bounds.height);
    if (m_findingList->count() > 0)
        m_findingList->setCurrentRow(0);
    TLBClick();
}

void TCSSVal::TLBClick()
{
    m_kindIcon->clear();
    const int row = m_findingList->currentRow();
    // A row can be current without being selected, and then the panel stays blank.
    if (row < 0 || !m_findingList->item(row)->isSelected()) {
        m_messageLabel->clear();
        return;
    }
    const TError &e = m_findings.at(m_findingList->item(row)->data(FindingRole).toInt());
    m_messageLabel->setText(e.Message);
    // Rendered for the screen's scale: at a ratio of 2 the 16 × 16 icon gets 32 × 32 device
    // pixels.
    m_kindIcon->setPixmap(findingIcon(e.Kind).pixmap(QSize(16, 16), devicePixelRatioF()));
}

void TCSSVal::TLBDblClick()
{
    const int row = m_findingList->currentRow();
    if (row < 0 || !m_hooks.locate)
        return;
    m_hooks.locate(m_findings.at(m_findingList->item(row)->data(FindingRole).toInt()));
}

void TCSSVal::Button3Click()
{
    // The hook runs to its end before the list is tested, so an empty list then means the new run
    // found nothing. Without a hook the old rows stay and the first is selected.
    if (m_hooks.recheck)
        m_hooks.recheck();
    if (isEmpty()) {
        close();
        return;
    }
    m_findingList->setCurrentRow(0);
    TLBClick();
}

void TCSSVal::closeEvent(QCloseEvent *event)
{
    // geometry() leaves out the window frame, as setGeometry in FormShow does, so the window does
    // not creep by the frame's size each time it is reopened.
    const QRect g = geometry();
    m_bounds.left = g.left();
    m_bounds.top = g.top();
    m_bounds.width = g.width();
    m_bounds.height = g.height();
    QWidget::closeEvent(event);
}
