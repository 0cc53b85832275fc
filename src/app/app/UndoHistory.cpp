/*
 * Puts each edit the document records on a QUndoStack as a command and lets that stack step the
 * document back and forth. An edit arrives already made, so pushing its command changes nothing;
 * later undo and redo calls replay the stored edit. The clean mark travels both ways between stack
 * and document, and a flag shared by the signal handlers tells a new edit from a step through the
 * history. The history window shows the same stack.
 */
#include "app/app/UndoHistory.h"

#include "app/app/WindowPlacement.h"

#include "core/sheet/DocumentEdit.h"
#include "core/sheet/StyleDocument.h"

#include <QAction>
#include <QToolButton>
#include <QUndoCommand>
#include <QUndoStack>
#include <QUndoView>
#include <QVBoxLayout>
#include <QWidget>

namespace {

class DocumentUndoCommand : public QUndoCommand
{
public:
    DocumentUndoCommand(StyleDocument &document, const DocumentEdit &edit)
        : QUndoCommand(edit.caption()), m_document(document), m_edit(edit)
    {
    }
    void undo() override { m_edit.undo(m_document); }
    void redo() override
    {
        // The command is pushed after the document made the change.
        if (m_pushed) {
            // QUndoStack::push() calls redo() at once, and acting on that first call would apply
            // the edit twice; later calls are real redos.
            m_pushed = false;
            return;
        }
        m_edit.redo(m_document);
    }

private:
    StyleDocument &m_document;
    DocumentEdit m_edit;
    bool m_pushed = true;
};

} // namespace

UndoHistory::UndoHistory(StyleDocument &document, QObject *parent)
    : QObject(parent), m_document(document), m_stack(new QUndoStack(this))
{
    connect(&m_document, &StyleDocument::editRecorded, this,
            [this](const DocumentEdit &edit) {
                // push() emits indexChanged before it returns, so the flag must be up around it to
                // keep stepped() silent for a new edit.
                m_pushing = true;
                m_stack->push(new DocumentUndoCommand(m_document, edit));
                m_pushing = false;
            });
    connect(&m_document, &StyleDocument::historyReset, m_stack, &QUndoStack::clear);
    connect(&m_document, &StyleDocument::cleanStateMoved, this, [this](bool here) {
        if (here)
            m_stack->setClean();
        else
            m_stack->resetClean();
    });
    connect(m_stack, &QUndoStack::cleanChanged, &m_document, &StyleDocument::setHistoryClean);
    connect(m_stack, &QUndoStack::indexChanged, this, [this] {
        // clear() can move the index too, but it leaves the count at 0, so a reset is not reported
        // as a step.
        if (!m_pushing && m_stack->count() > 0)
            emit stepped();
    });
}

UndoHistory::~UndoHistory()
{
    // Emptying the stack on destruction must not reach the window's half-destroyed actions.
    m_stack->disconnect();
}

void UndoHistory::undo()
{
    // Runs before the stack moves: an edit recorded by the flush is pushed first and becomes the
    // step undone.
    m_document.flushEdit();
    m_stack->undo();
}

void UndoHistory::redo()
{
    // An edit recorded here drops the undone commands, as a push does, and then nothing is left to
    // redo.
    m_document.flushEdit();
    m_stack->redo();
}

void UndoHistory::followIn(QAction *undo, QAction *redo, QToolButton *undoButton, QToolButton *redoButton)
{
    // The captions name the step: "Undo Set color". The menu's verb brings its access key,
    // and an "&" in the step shows as itself.
    const auto follow = [](QAction *menuItem, const QString &menuVerb, QToolButton *button, const QString &verb,
                           bool can, const QString &step) {
        const QString shown = QString(step).replace(QLatin1Char('&'), QLatin1String("&&"));
        menuItem->setText(step.isEmpty() ? menuVerb : menuVerb + QLatin1Char(' ') + shown);
        menuItem->setEnabled(can);
        button->defaultAction()->setEnabled(can);
        // Set last, because a QToolButton takes its tooltip from the default action again when
        // that action changes.
        button->setToolTip(step.isEmpty() ? verb : verb + QLatin1Char(' ') + step);
    };
    const auto update = [=] {
        follow(undo, tr("&Undo"), undoButton, tr("Undo"), m_stack->canUndo(), m_stack->undoText());
        follow(redo, tr("Red&o"), redoButton, tr("Redo"), m_stack->canRedo(), m_stack->redoText());
    };
    connect(m_stack, &QUndoStack::indexChanged, this, update);
    connect(m_stack, &QUndoStack::cleanChanged, this, update);
    update();
}

QWidget *UndoHistory::showWindow(QWidget *owner)
{
    // WA_DeleteOnClose destroys the window on closing and the QPointer turns null, so the next
    // call builds a new one; until then the same window is raised.
    if (!m_window) {
        m_window = new QWidget(owner, Qt::Tool);
        m_window->setObjectName(QStringLiteral("UndoHistoryWindow"));
        m_window->setWindowTitle(tr("Undo History"));
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        auto *layout = new QVBoxLayout(m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *view = new QUndoView(m_stack, m_window);
        view->setEmptyLabel(tr("<original>"));
        view->setAccessibleName(tr("Undo steps"));
        layout->addWidget(view);
        m_window->resize(260, 320);
        WindowPlacement::place(m_window, owner, WindowPlacement::Where::Beside);
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return m_window;
}
