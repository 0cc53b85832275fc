#pragma once

#include <QObject>

class PickerController;
class PropertyCommands;
class QAction;
class QMenu;
class QWidget;
class StyleDocument;
class ValueEditorDispatcher;

// The two roads by which a value reaches the current rule: a choice double-clicked in
// the value list, or a property line opened for editing in its own editor.
class ValuePaths : public QObject
{
    Q_OBJECT
public:
    struct PopupItems
    {
        QMenu *menu = nullptr;
        QAction *editProperty = nullptr;
        QAction *editValueText = nullptr;
        QAction *deleteProperty = nullptr;
        QAction *markImportant = nullptr;
    };

    ValuePaths(QWidget *window, StyleDocument &document, PickerController &pickers, PropertyCommands &commands,
               ValueEditorDispatcher &dispatcher);

    // The property list's context menu for the line under the mouse (-1 below the last
    // line); returns false when no menu may open.
    bool BoxContextPopup(int lineUnderMouse, const PopupItems &items);
    // The Edit menu opens: its importance item shows the selected line's state.
    void Edit1Click(QAction *markImportant);

public slots:
    void LB3DblClick();
    void BoxDblClick();

private:
    void writePickerValue(const QString &prefix, const QString &value);

    QWidget *m_window;
    StyleDocument &m_document;
    PickerController &m_pickers;
    PropertyCommands &m_commands;
    ValueEditorDispatcher &m_dispatcher;
};
