/*
 * Turns the fields of a non-modal dialog into a SearchPattern and runs the find and replace
 * commands with it on the document. Each command passes usablePattern first and then reads the
 * committed sheet. Searches start at the document's current rule and selected line, so the dialog
 * keeps no place of its own and follows whatever is selected elsewhere. A replacement is planned
 * on the unchanged sheet and then applied to the document, and the outcome goes to the message
 * label.
 */
#include "app/search/FindReplaceDialog.h"

#include "core/search/SheetReplace.h"
#include "core/sheet/StyleDocument.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The document is held by reference, so it must outlive the dialog. The fields are created in the
// initializer list, in the order the header declares them.
FindReplaceDialog::FindReplaceDialog(StyleDocument &document, QWidget *parent)
    : QDialog(parent),
      m_document(document),
      m_findEdit(new QLineEdit(this)),
      m_replaceEdit(new QLineEdit(this)),
      m_replaceLabel(new QLabel(tr("Replace &with:"), this)),
      m_matchCase(new QCheckBox(tr("Match &case"), this)),
      m_wholeWord(new QCheckBox(tr("Whole &word"), this)),
      m_regex(new QCheckBox(tr("Regular e&xpression"), this)),
      m_inSelectors(new QCheckBox(tr("Replace in &selectors too"), this)),
      m_findNextButton(new QPushButton(tr("Find &Next"), this)),
      m_findPreviousButton(new QPushButton(tr("Find &Previous"), this)),
      m_replaceButton(new QPushButton(tr("&Replace"), this)),
      m_replaceAllButton(new QPushButton(tr("Replace &All"), this)),
      m_message(new QLabel(this))
{
    setObjectName(QStringLiteral("FindReplaceDialog"));
    setModal(false);
    m_findEdit->setObjectName(QStringLiteral("FindEdit"));
    m_replaceEdit->setObjectName(QStringLiteral("ReplaceEdit"));
    m_matchCase->setObjectName(QStringLiteral("MatchCase"));
    m_wholeWord->setObjectName(QStringLiteral("WholeWord"));
    m_regex->setObjectName(QStringLiteral("RegularExpression"));
    m_inSelectors->setObjectName(QStringLiteral("InSelectors"));
    m_findNextButton->setObjectName(QStringLiteral("FindNext"));
    m_findPreviousButton->setObjectName(QStringLiteral("FindPrevious"));
    m_replaceButton->setObjectName(QStringLiteral("Replace"));
    m_replaceAllButton->setObjectName(QStringLiteral("ReplaceAll"));
    m_message->setObjectName(QStringLiteral("FindMessage"));
    // The message can quote the search text, so it is shown as plain text: a search for <b> must
    // not turn into markup.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_inSelectors->setToolTip(tr("Replace also changes selectors; otherwise only property values"));

    auto *findLabel = new QLabel(tr("Fi&nd what:"), this);
    findLabel->setBuddy(m_findEdit);
    m_replaceLabel->setBuddy(m_replaceEdit);

    auto *fields = new QGridLayout;
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(m_findEdit, 0, 1);
    fields->addWidget(m_replaceLabel, 1, 0);
    fields->addWidget(m_replaceEdit, 1, 1);
    auto *options = new QVBoxLayout;
    options->addWidget(m_matchCase);
    options->addWidget(m_wholeWord);
    options->addWidget(m_regex);
    options->addWidget(m_inSelectors);
    fields->addLayout(options, 2, 1);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {m_findNextButton, m_findPreviousButton, m_replaceButton, m_replaceAllButton}) {
        // Without this, a button in a dialog becomes the default once it has the focus. Enter in a
        // text field is meant to run Find Next, the one default button.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    m_findNextButton->setDefault(true);
    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("Close"));
    close->setAutoDefault(false);
    buttons->addWidget(close);
    buttons->addStretch(1);

    auto *top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_message);

    connect(m_findNextButton, &QPushButton::clicked, this, &FindReplaceDialog::findNext);
    connect(m_findPreviousButton, &QPushButton::clicked, this, &FindReplaceDialog::findPrevious);
    connect(m_replaceButton, &QPushButton::clicked, this, &FindReplaceDialog::replace);
    connect(m_replaceAllButton, &QPushButton::clicked, this, &FindReplaceDialog::replaceAll);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // An edited text makes the last outcome stale, so the message goes with the first change.
    connect(m_findEdit, &QLineEdit::textChanged, this, [this] {
        m_message->clear();
        updateButtons();
    });
    updateButtons();
    // Hides the replace fields at the start. It needs all the widgets, so it comes last.
    setMode(Mode::Find);
}

void FindReplaceDialog::setMode(Mode mode)
{
    m_mode = mode;
    const bool replacing = mode == Mode::Replace;
    setWindowTitle(replacing ? tr("Replace") : tr("Find"));
    // The casts give the list one element type; without them the loop could not deduce it from the
    // mixed widget classes.
    for (QWidget *widget : {static_cast<QWidget *>(m_replaceLabel), static_cast<QWidget *>(m_replaceEdit),
                            static_cast<QWidget *>(m_inSelectors), static_cast<QWidget *>(m_replaceButton),
                            static_cast<QWidget *>(m_replaceAllButton)})
        widget->setVisible(replacing);
    m_findEdit->setFocus();
    // The old text is selected, so typing replaces it and Enter searches for it again.
    m_findEdit->selectAll();
}

// Built anew from the fields for each command, so a changed tick counts from the next command on.
SearchPattern FindReplaceDialog::pattern() const
{
    SearchOptions options;
    options.setFlag(SearchOption::MatchCase, m_matchCase->isChecked());
    options.setFlag(SearchOption::WholeWord, m_wholeWord->isChecked());
    options.setFlag(SearchOption::RegularExpression, m_regex->isChecked());
    return SearchPattern(m_findEdit->text(), options);
}

bool FindReplaceDialog::usablePattern(SearchPattern &pattern)
{
    // The parameter hides the method of the same name, hence this->.
    pattern = this->pattern();
    // An empty text is refused without a message; updateButtons has the buttons disabled then
    // anyway.
    if (pattern.isEmpty())
        return false;
    if (!pattern.isValid()) {
        report(tr("Invalid regular expression: %1").arg(pattern.errorString()));
        return false;
    }
    return true;
}

bool FindReplaceDialog::findNext()
{
    return find(SearchDirection::Forward);
}

bool FindReplaceDialog::findPrevious()
{
    return find(SearchDirection::Backward);
}

// Searches from the current place and shows what it finds. When nothing is found, the current rule
// and line stay as they are and the message says so.
bool FindReplaceDialog::find(SearchDirection direction)
{
    SearchPattern pattern;
    if (!usablePattern(pattern))
        return false;
    const SearchPlace here{m_document.currentRule(), m_document.selectedLine()};
    const auto found = SheetSearch::findNext(m_document.committedSheet(), pattern, here, direction);
    if (!found) {
        report(tr("\"%1\" was not found.").arg(pattern.text()));
        return false;
    }
    // An empty report removes the message of an earlier command.
    report(QString());
    showPlace(*found);
    return true;
}

void FindReplaceDialog::showPlace(SearchPlace place)
{
    // Emitted before the rule changes, so a listener can first lift a filter that hides the rule.
    // SearchController does this.
    emit aboutToShowRule(place.rule);
    m_document.setCurrentRule(place.rule);
    m_document.setSelectedLine(place.line);
    // A negative line means that the match is not on a property line, so no line is reported as
    // selected.
    emit placeShown(place.line >= 0);
}

// Replaces only where the current place already matches, then moves on to the next match. Pressed
// away from a match, it just finds one, and the next press replaces it.
void FindReplaceDialog::replace()
{
    SearchPattern pattern;
    if (!usablePattern(pattern))
        return;
    const SearchPlace here{m_document.currentRule(), m_document.selectedLine()};
    const StyleSheet &sheet = m_document.committedSheet();
    int count = 0;
    if (SheetSearch::placeMatches(sheet, pattern, here)) {
        // placeMatches is not told the scope, so a place can match and still yield a count of 0;
        // the plan decides what may change.
        const ReplaceScope scope = m_inSelectors->isChecked() ? ReplaceScope::ValuesAndSelectors
                                                              : ReplaceScope::Values;
        const ReplacePlan plan = SheetReplace::planReplaceAt(sheet, pattern, m_replaceEdit->text(), here, scope);
        count = SheetReplace::apply(m_document, plan, tr("Replace"));
    }
    // This search writes its own message, which the lines below may overwrite.
    const bool more = find(SearchDirection::Forward);
    // After the last replacement, count is 1 and more is false: the "not found" from find gives
    // way to the replaced text. With 0 and false, "not found" stays.
    if (count > 0 || more)
        report(count > 0 ? SheetReplace::replacedText(count) : QString());
}

int FindReplaceDialog::replaceAll()
{
    SearchPattern pattern;
    if (!usablePattern(pattern))
        return 0;
    const ReplaceScope scope = m_inSelectors->isChecked() ? ReplaceScope::ValuesAndSelectors : ReplaceScope::Values;
    // All places are worked out on the unchanged sheet before apply touches the document, and they
    // go in with one call under one name.
    const ReplacePlan plan = SheetReplace::planReplaceAll(m_document.committedSheet(), pattern, m_replaceEdit->text(),
                                                          scope);
    const int count = SheetReplace::apply(m_document, plan, tr("Replace All"));
    if (count == 0)
        report(tr("\"%1\" was not found.").arg(pattern.text()));
    else
        report(SheetReplace::replacedText(count));
    // The count is for callers in code; the button's connection ignores it. An unusable pattern
    // gives 0 as well.
    return count;
}

void FindReplaceDialog::report(const QString &message)
{
    m_message->setText(message);
}

void FindReplaceDialog::updateButtons()
{
    // Spaces count as text here, so a search for a single space is possible.
    const bool any = !m_findEdit->text().isEmpty();
    for (QPushButton *button : {m_findNextButton, m_findPreviousButton, m_replaceButton, m_replaceAllButton})
        button->setEnabled(any);
}
