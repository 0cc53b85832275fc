#pragma once

#include "core/search/SearchPattern.h"
#include "core/search/SheetSearch.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StyleDocument;

// Find and Replace over the whole sheet, beside the main window (not modal). Find Next and
// Find Previous make the matching rule current and select the matching line; Replace
// changes the value (or selector) at the found place and goes on; Replace All changes
// every place in one undoable step. The work is the core's; this only maps the fields.
class FindReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Find, Replace };

    FindReplaceDialog(StyleDocument &document, QWidget *parent = nullptr);

    // Shows the replace fields or not, and takes the focus to the text to find.
    void setMode(Mode mode);
    Mode mode() const { return m_mode; }

    QLineEdit *findEdit() const { return m_findEdit; }
    QLineEdit *replaceEdit() const { return m_replaceEdit; }
    QCheckBox *matchCase() const { return m_matchCase; }
    QCheckBox *wholeWord() const { return m_wholeWord; }
    QCheckBox *regularExpression() const { return m_regex; }
    QCheckBox *inSelectors() const { return m_inSelectors; }
    // The outcome of the last command: not found, how many replaced, a bad expression.
    QLabel *messageLabel() const { return m_message; }

    SearchPattern pattern() const;

public slots:
    bool findNext();
    bool findPrevious();
    void replace();
    int replaceAll();

signals:
    // A rule is about to become current: the window makes sure the list can show it.
    void aboutToShowRule(int rule);
    // The found place is current (and its line selected when lineSelected).
    void placeShown(bool lineSelected);

private:
    bool find(SearchDirection direction);
    // The pattern when it can be used; otherwise reports why and returns false.
    bool usablePattern(SearchPattern &pattern);
    void showPlace(SearchPlace place);
    void report(const QString &message);
    void updateButtons();

    StyleDocument &m_document;
    Mode m_mode = Mode::Find;
    QLineEdit *m_findEdit;
    QLineEdit *m_replaceEdit;
    QLabel *m_replaceLabel;
    QCheckBox *m_matchCase;
    QCheckBox *m_wholeWord;
    QCheckBox *m_regex;
    QCheckBox *m_inSelectors;
    QPushButton *m_findNextButton;
    QPushButton *m_findPreviousButton;
    QPushButton *m_replaceButton;
    QPushButton *m_replaceAllButton;
    QLabel *m_message;
};
