#pragma once

#include <QObject>

class QAbstractItemView;

// Reports Return and Enter on a list with a current item, which the list itself ignores,
// so that whatever a double click does can also be done from the keyboard.
class EnterKeyFilter : public QObject
{
    Q_OBJECT
public:
    explicit EnterKeyFilter(QAbstractItemView *view);

signals:
    void entered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractItemView *m_view;
};
