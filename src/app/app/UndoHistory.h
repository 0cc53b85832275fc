#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QToolButton;
class QUndoStack;
class QWidget;
class StyleDocument;

// The window's undo stack over the document: every step the document records becomes a
// command, and Open and New empty it. The stack's clean state is the document's modified
// flag: SetModified moves it, and the stack reports where undo and redo leave it.
class UndoHistory : public QObject
{
    Q_OBJECT
public:
    UndoHistory(StyleDocument &document, QObject *parent = nullptr);
    ~UndoHistory() override;

    QUndoStack *stack() const { return m_stack; }
    void undo();
    void redo();
    // The Edit menu's Undo and Redo and their tool buttons name the step they would take
    // and are enabled while there is one.
    void followIn(QAction *undo, QAction *redo, QToolButton *undoButton, QToolButton *redoButton);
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
