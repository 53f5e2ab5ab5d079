#pragma once
// Answers the next modal dialog of a kind once it is up, for tests that drive Qt's own dialogs.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace kvtest {

// Polls every 10 ms, for at most 5 s, for a visible modal widget of type T and hands it to
// `answer` once; the answer closes it or leaves it up for a later answer. Gives up silently: the
// test's own expectations then fail. The timer belongs to the application, so one still polling
// when the process ends is freed with it. A test that expects no dialog stops the answer with
// CancelAnswer, so that it cannot reach a later test's dialog.
template <typename T>
QPointer<QTimer> AnswerNextModal(std::function<void(T&)> answer) {
    auto* timer = new QTimer(QCoreApplication::instance());
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, answer] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if ((!dialog || !dialog->isVisible()) && ++*tries < 500) return;
        timer->stop();
        timer->deleteLater();
        if (dialog && dialog->isVisible()) answer(*dialog);
    });
    timer->start(10);
    return timer;
}

// Stops an answer that is still polling.
inline void CancelAnswer(const QPointer<QTimer>& answer) {
    if (!answer) return;
    answer->stop();
    answer->deleteLater();
}

}  // namespace kvtest
