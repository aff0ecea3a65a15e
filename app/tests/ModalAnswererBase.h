#pragma once

// The polling core of the tests' modal-window answerers: every 5 ms each newly shown top-level window
// is offered to the test's own `answerWindow`; a file dialog it leaves alone is answered here, noted as
// "file|caption|filter|directory" and given `fileToChoose` (empty: cancelled).

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>

class ModalAnswererBase : public QObject
{
public:
    ModalAnswererBase()
    {
        connect(&m_poll, &QTimer::timeout, this, &ModalAnswererBase::answer);
        m_poll.start(5);
    }

    QStringList seen;
    QString fileToChoose;  // empty: the file dialog is cancelled

protected:
    // Answers a window the test knows; false leaves it to the file-dialog answer.
    virtual bool answerWindow(QWidget *window) = 0;

    void note(QWidget *window, const QString &text)
    {
        m_answered.append(window);
        seen.append(text);
    }

private:
    void answer()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || m_answered.contains(window) || answerWindow(window))
                continue;
            if (auto *files = qobject_cast<QFileDialog *>(window)) {
                note(window, "file|" + files->windowTitle() + "|" + files->nameFilters().join(';') + "|"
                                 + files->directory().absolutePath());
                if (fileToChoose.isEmpty()) {
                    files->reject();
                } else {
                    files->selectFile(fileToChoose);
                    QMetaObject::invokeMethod(files, "accept");
                }
            }
        }
    }

    QTimer m_poll;
    QList<QPointer<QWidget>> m_answered;
};
