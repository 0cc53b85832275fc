#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The box above the selector list that narrows it: a text, the "in properties" tick and,
// when the list shows a set of rules chosen elsewhere, that set's description.
// It only reports what the user types; the window applies the filter.
class SelectorFilterBar : public QWidget
{
    Q_OBJECT
public:
    explicit SelectorFilterBar(QWidget *parent = nullptr);

    QLineEdit *edit() const { return m_edit; }
    QCheckBox *inProperties() const { return m_inProperties; }
    QLabel *label() const { return m_label; }

    QString text() const;
    bool searchesProperties() const;
    // Shows a set's description in place of the text box ("" goes back to the box).
    void showLabel(const QString &label);
    // Empties the box and the label without announcing a change.
    void reset();
    // Shows a filter that changed without the box (a renamed custom property): its text,
    // or the description of its set of rules. Nothing is announced.
    void follow(const QString &text, const QString &label);

signals:
    // The text or the tick changed.
    void filterEdited();
    // Esc in the bar, or its close button.
    void dismissed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLineEdit *m_edit;
    QCheckBox *m_inProperties;
    QLabel *m_label;
    QToolButton *m_close;
};
