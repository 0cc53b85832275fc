#pragma once

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace TestSupport {

// The modal dialogs an answerer met: how many, the title of the last, and the text of
// the last message box.
struct ModalSeen
{
    int count = 0;
    QString title;
    QString text;
};

// Answers modal dialogs once they are up and active. It polls: a single queued call can
// run too early, inside the command's own event processing before the dialog exists, or
// before it has the focus. A dialog still up half a second after its answer (its contents
// were still loading) is answered again; one left up by an answer that failed the test is
// cancelled, so that the test ends.
class ModalAnswerer : public QObject
{
public:
    // Answers every modal dialog that opens while it lives.
    explicit ModalAnswerer(std::function<void(QWidget *)> answer, QObject *parent = nullptr)
        : QObject(parent), m_answer(std::move(answer))
    {
        QObject::connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        m_poll.start(PollMs);
    }

    const ModalSeen &seen() const { return m_seen; }

    // Answers the next modal dialog only, if it comes up before the test function (and
    // data row) that asked is over, and then goes.
    void answerOnce()
    {
        m_once = true;
        m_test = currentTest();
    }

private:
    static constexpr int PollMs = 10;
    static constexpr int AnswerAgainMs = 500;
    static constexpr int ActivationMs = 2000;

    static QByteArray currentTest()
    {
        return QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag();
    }

    void poll()
    {
        if (m_once && currentTest() != m_test) {
            m_poll.stop();
            deleteLater();
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            // A dialog opened again after it closed is a new one.
            m_last = nullptr;
            return;
        }
        if (!modal->isVisible())
            return;
        if (modal == m_last) {
            if (m_sinceAnswer.elapsed() < AnswerAgainMs)
                return;
        } else {
            // Answered once it is the active window, as a user would answer it: its focus
            // is in place by then. A platform that never activates it only delays the answer.
            if (modal != m_coming) {
                m_coming = modal;
                m_comingSince.restart();
            }
            if (QApplication::activeWindow() != modal && m_comingSince.elapsed() < ActivationMs)
                return;
            m_last = modal;
            ++m_seen.count;
            m_seen.title = modal->windowTitle();
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                m_seen.text = box->text();
        }
        m_sinceAnswer.restart();
        const std::function<void(QWidget *)> answer = m_answer;
        if (m_once) {
            m_poll.stop();
            deleteLater();
        }
        const QPointer<QWidget> answered = modal;
        answer(modal);
        if (answered && answered->isVisible() && QTest::currentTestFailed()) {
            if (auto *dialog = qobject_cast<QDialog *>(answered.data()))
                dialog->reject();
        }
    }

    std::function<void(QWidget *)> m_answer;
    QTimer m_poll;
    QPointer<QWidget> m_coming;
    QElapsedTimer m_comingSince;
    QPointer<QWidget> m_last;
    QElapsedTimer m_sinceAnswer;
    ModalSeen m_seen;
    bool m_once = false;
    QByteArray m_test;
};

// Runs answer on the next modal dialog once it is up, however late it comes within the
// current test function; the answerer goes with context.
inline void whenModal(QObject *context, std::function<void(QWidget *)> answer)
{
    (new ModalAnswerer(std::move(answer), context))->answerOnce();
}

// Points the per-user settings of the program at a folder of the test's own.
inline void useSettingsFolder(const QString &folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

} // namespace TestSupport
