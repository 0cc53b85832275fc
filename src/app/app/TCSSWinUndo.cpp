// Undo and redo: the Edit menu's first two items, their tool buttons and the history window.
#include "app/app/TCSSWin.h"

#include "app/app/UndoHistory.h"

#include "core/sheet/StyleDocument.h"

#include <QAction>
#include <QToolButton>
#include <QUndoStack>

void TCSSWin::setUpUndo()
{
    m_undoHistory = new UndoHistory(*m_document, this);
    QUndoStack *stack = m_undoHistory->stack();
    QAction *undo = m_menuActions.value(QStringLiteral("Undo1Click"));
    QAction *redo = m_menuActions.value(QStringLiteral("Redo1Click"));
    QToolButton *undoButton = m_toolButtons.value(QStringLiteral("butUndo"));
    QToolButton *redoButton = m_toolButtons.value(QStringLiteral("butRedo"));
    // The captions name the step: "Undo Set color". The menu's verb brings its access key,
    // and an "&" in the step shows as itself.
    const auto follow = [](QAction *menuItem, const QString &menuVerb, QToolButton *button, const QString &verb,
                           bool can, const QString &step) {
        const QString shown = QString(step).replace(QLatin1Char('&'), QLatin1String("&&"));
        menuItem->setText(step.isEmpty() ? menuVerb : menuVerb + QLatin1Char(' ') + shown);
        menuItem->setEnabled(can);
        button->defaultAction()->setEnabled(can);
        button->setToolTip(step.isEmpty() ? verb : verb + QLatin1Char(' ') + step);
    };
    const auto update = [=] {
        follow(undo, tr("&Undo"), undoButton, tr("Undo"), stack->canUndo(), stack->undoText());
        follow(redo, tr("Red&o"), redoButton, tr("Redo"), stack->canRedo(), stack->redoText());
    };
    connect(stack, &QUndoStack::indexChanged, this, update);
    connect(stack, &QUndoStack::cleanChanged, this, update);
    update();
    connect(m_undoHistory, &UndoHistory::stepped, this, &TCSSWin::pickersFollowSelection);
    // The report's findings point at rules by place, which the step may have moved.
    connect(m_undoHistory, &UndoHistory::stepped, this, &TCSSWin::CloseValidationReport);
}

void TCSSWin::Undo1Click()
{
    m_undoHistory->undo();
}

void TCSSWin::Redo1Click()
{
    m_undoHistory->redo();
}

void TCSSWin::UndoHistory1Click()
{
    m_undoHistory->showWindow(this);
}
