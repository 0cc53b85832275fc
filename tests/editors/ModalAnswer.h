#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the next modal dialog once it is up: `answer` gets the dialog and closes it.
inline void answerModal(std::function<void(QWidget *)> answer, int attempts = 200)
{
    QTimer::singleShot(10, qApp, [answer = std::move(answer), attempts]() mutable {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            answer(modal);
            return;
        }
        if (attempts > 0)
            answerModal(std::move(answer), attempts - 1);
    });
}
