#pragma once

#include <QObject>
#include <QPointer>

class QUndoStack;
class QWidget;
class StyleDocument;

// The window's undo stack over the document: every step the document records becomes a
// command, the stack's save point drives the modified flag, and Open and New empty it.
class UndoHistory : public QObject
{
    Q_OBJECT
public:
    UndoHistory(StyleDocument &document, QObject *parent = nullptr);
    ~UndoHistory() override;

    QUndoStack *stack() const { return m_stack; }
    void undo();
    void redo();
    // The document was written: this is the save point.
    void markSaved();
    // The document is modified although no step leads back to a saved state (recovered).
    void markUnsaved();
    // The Undo History window (a QUndoView), made on first use.
    QWidget *showWindow(QWidget *owner);
    QWidget *window() const { return m_window; }

signals:
    // The document went back or forward through its history (the menu, the keys or the
    // history window), not by a new edit.
    void stepped();

private:
    StyleDocument &m_document;
    QUndoStack *m_stack;
    QPointer<QWidget> m_window;
    bool m_pushing = false;
};
