#pragma once

#include "core/sheet/DocumentEdit.h"
#include "core/sheet/StyleSheet.h"
#include "core/util/TextEncoding.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

class RuleListModel;
class PropertyLineModel;

// The one open document: the sheet, the current rule and the property lines that are
// its working copy, the document's identity and modified flag. Every change of the sheet
// goes through this class, so that one place sees (and later can undo) every command.
//
// While a rule is current its entries are edited as display lines (name + ": " + value)
// and copied back by CommitRuleProperties when the selection leaves it or before writing.
class StyleDocument : public QObject
{
    Q_OBJECT
public:
    static const QString UntitledName; // "Untitled.css"

    explicit StyleDocument(QObject *parent = nullptr);
    ~StyleDocument() override;

    RuleListModel *ruleModel() const { return m_ruleModel; }
    PropertyLineModel *propertyModel() const { return m_propertyModel; }

    // ---- the sheet
    // The rules as stored; the current rule's entries may lag its property lines.
    const StyleSheet &sheet() const { return m_sheet; }
    // Commits the current rule first: what a writer or checker must see.
    const StyleSheet &committedSheet();
    int ruleCount() const { return int(m_sheet.rules.size()); }
    const SelectorRule &rule(int index) const { return m_sheet.rules.at(index); }

    // Replaces the whole sheet (the reader's result); no rule is current afterwards
    // and the property list is empty. Callers select the first rule as they need.
    void replaceSheet(const StyleSheet &sheet);
    void insertRule(int index, const SelectorRule &rule);
    void removeRule(int index);
    // Moves the rule at from so that it ends up at index to (indexes after removal).
    void moveRule(int from, int to);
    void renameRule(int index, const QString &selector);
    // Sets the entries of a rule that is not current (a current rule is edited through its lines).
    void setRuleEntries(int index, const QList<PropertyEntry> &entries);
    // Replaces the text of an item kept whole (its caption follows).
    void setVerbatimText(int index, const QString &text);

    // ---- the current rule and its property lines
    int currentRule() const { return m_current; }
    // The selection change: commits the rule losing the selection, then shows the new one.
    void setCurrentRule(int index);
    void ShowRuleProperties();
    void CommitRuleProperties(int index);

    const QStringList &propertyLines() const { return m_lines; }
    int selectedLine() const { return m_selectedLine; }
    void setSelectedLine(int index);
    void setPropertyLine(int index, const QString &line);
    void insertPropertyLine(int index, const QString &line);
    void appendPropertyLine(const QString &line);
    void removePropertyLine(int index);
    void setPropertyLines(const QStringList &lines);

    // Finds the first line whose lower-cased start equals prefix exactly and replaces it
    // by prefix + value, or appends prefix + value; selects the line, marks the sheet
    // modified and asks for a preview refresh. Returns the line's index.
    int SetPropertyValue(const QString &prefix, const QString &value);

    // Ends the command's step (flushEdit) and asks for a preview refresh: the tail of every
    // edit command.
    void commitEdit();

    // The prefix before the first "\:" of the first selector that has one, else empty.
    QString FindTagNamespace() const;

    // ---- document state
    // Modified is the history's clean state: whether the sheet differs from the state it was
    // last opened or saved in. Every step leaves that state; the history that undoes and
    // redoes (UndoHistory) keeps where it is and reports when a step lands on it or leaves it.
    bool isModified() const { return m_modified; }
    // Moves the clean state (the name is the documented one): false makes the sheet as it
    // stands the saved one (opened, saved); true leaves no step that leads back to a saved
    // one (a recovered document). It ends no step: commands end theirs with commitEdit().
    void SetModified(bool modified);
    // The history's report: it stands on its clean state, or not.
    void setHistoryClean(bool clean);

    QString documentFileName() const { return m_fileName; }
    void setDocumentFileName(const QString &fileName);
    // Saved to a file exactly when the name has a folder part.
    bool hasFileName() const;
    QString sourcePageFileName() const { return m_sourcePage; }
    void setSourcePageFileName(const QString &fileName);
    QString sourcePageFolder() const { return m_sourceFolder; }
    void setSourcePageFolder(const QString &folder);
    QDateTime documentFileTime() const { return m_fileTime; }
    void setDocumentFileTime(const QDateTime &time);
    QString previewPageFileName() const { return m_previewPage; }
    void setPreviewPageFileName(const QString &fileName);
    TextEncoding encoding() const { return m_encoding; }
    void setEncoding(TextEncoding encoding) { m_encoding = encoding; }

    // ---- history
    // Every change of rules and lines is recorded. The changes made between beginEdit and
    // the matching endEdit become one step named caption (nested groups join the outer
    // one); changes made outside a group become a step at the next flushEdit or commitEdit,
    // the tail of every edit command.
    void beginEdit(const QString &caption);
    void endEdit();
    class EditScope
    {
    public:
        EditScope(StyleDocument &document, const QString &caption) : m_document(document)
        {
            m_document.beginEdit(caption);
        }
        ~EditScope() { m_document.endEdit(); }
        EditScope(const EditScope &) = delete;
        EditScope &operator=(const EditScope &) = delete;

    private:
        StyleDocument &m_document;
    };
    // Ends the step: makes the changes not yet a step into one now (a command's end, or
    // before an undo). Inside an edit group the group's end does it.
    void flushEdit();
    // Forgets changes not yet a step and tells the history to start afresh (Open, New).
    void startFreshHistory();
    // While one is alive, changes are not recorded: undo and redo replaying a step.
    class Replaying
    {
    public:
        explicit Replaying(StyleDocument &document) : m_document(document) { ++m_document.m_replaying; }
        ~Replaying() { --m_document.m_replaying; }
        Replaying(const Replaying &) = delete;
        Replaying &operator=(const Replaying &) = delete;

    private:
        StyleDocument &m_document;
    };
    EditSelection editSelection() const { return {m_current, m_selectedLine}; }

signals:
    void modifiedChanged(bool modified);
    // SetModified moved the clean state: the history takes where it stands now as clean
    // (here) or keeps no clean state at all.
    void cleanStateMoved(bool here);
    // File name, source page, preview page or file time changed.
    void documentStateChanged();
    void currentRuleChanged(int index);
    void selectedLineChanged(int index);
    // Any change of rules or lines (for enabling, validation staleness ...).
    void contentChanged();
    // An edit that the preview should show (SetPropertyValue and friends).
    void refreshPreviewRequested();
    // A command finished and its changes make one step of the history.
    void editRecorded(const DocumentEdit &edit);
    // The history starts afresh: a document was opened or made new.
    void historyReset();

private:
    void checkRuleIndex(int index) const;
    bool isFlatMove(int from, int to) const;
    void moveSubtree(int from, int to);
    void record(SheetChange::Change &&change);
    void setModifiedFlag(bool modified);
    // The rule's entries as they stand, also when its lines are still the working copy.
    QList<PropertyEntry> committedEntries(int index) const;

    StyleSheet m_sheet;
    int m_current = -1;
    QStringList m_lines;
    int m_selectedLine = -1;

    bool m_modified = false;
    QString m_fileName;
    QString m_sourcePage;
    QString m_sourceFolder;
    QDateTime m_fileTime;
    QString m_previewPage;
    TextEncoding m_encoding = TextEncoding::Utf8;

    QList<SheetChange::Change> m_pending;
    QString m_pendingCaption;
    EditSelection m_pendingBefore;
    int m_editDepth = 0;
    int m_replaying = 0;

    RuleListModel *m_ruleModel;
    PropertyLineModel *m_propertyModel;
    friend class RuleListModel;
    friend class PropertyLineModel;
};

// The prefix before the first "\:" of the first selector that has one, else empty.
QString findTagNamespace(const StyleSheet &sheet);
