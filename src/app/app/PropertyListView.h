#pragma once

#include <QListView>

// The property list `Box`: the current rule's lines in fixed rows, name in bold.
// Keys are offered to keyDown first (BoxKeyDown); a receiver that uses one accepts it.
class PropertyListView : public QListView
{
    Q_OBJECT
public:
    explicit PropertyListView(QWidget *parent = nullptr);

    int selectedRow() const;
    void selectRow(int row);
    int rowHeight() const;
    // Selects the line with the focus mark when the list has the focus and no line is
    // selected (as after Tab), so that a command from the keyboard acts on it.
    void selectFocusedLine();

signals:
    void keyDown(QKeyEvent *event);
    // A key the list navigated with selected another line.
    void lineReachedByKeyboard();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
