#pragma once

#include <QObject>

class DocumentSession;
class PickerController;
class PropertyCommands;
class QKeyEvent;
class StyleDocument;
class TCSSWin;

// The property list and the catalogue pickers: the list's selection kept in step with the
// document's selected line both ways, the pickers following the line the user reaches or a
// command moved to, and the commands on single lines (new, edit text, delete, important).
class PropertyController : public QObject
{
    Q_OBJECT
public:
    PropertyController(TCSSWin &window, DocumentSession &session);

    PickerController *pickers() const { return m_pickers; }
    PropertyCommands *commands() const { return m_commands; }

public slots:
    void BoxClick();
    void BoxKeyDown(QKeyEvent *event);
    // Shows the first category of the catalogue.
    void ResetPickers();
    // The pickers follow the selection a command moved (undo, find, validation, a replaced
    // sheet): the selected line's property, or the first category when none is selected.
    void pickersFollowSelection();
    void NewProperty1Click();
    void EditPropertyValue1Click();
    void DeleteProperty1Click();
    void MarkImportant1Click();

private:
    void syncSelection();

    TCSSWin &m_window;
    StyleDocument &m_document;
    PickerController *m_pickers;
    PropertyCommands *m_commands;
    bool m_syncing = false;
};
