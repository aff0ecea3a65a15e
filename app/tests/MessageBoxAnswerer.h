#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

// Notes every message box as "<title>|<text>" (also in `warned` when it has the warning's icon) and answers it with the next of the given answers,
// or with its default button once they are used up (or none were given).
class MessageBoxAnswerer : public QObject
{
public:
    explicit MessageBoxAnswerer(QList<QMessageBox::StandardButton> answers = {})
        : m_answers(std::move(answers))
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box == m_last)
                return;
            m_last = box;
            seen.append(box->windowTitle() + QLatin1Char('|') + box->text());
            parents.append(box->parentWidget());
            if (box->icon() == QMessageBox::Warning)
                warned.append(seen.last());
            if (!m_answers.isEmpty() && box->button(m_answers.first())) {
                box->button(m_answers.takeFirst())->click();
                return;
            }
            box->done(box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::Ok);
        });
        m_poll.start(5);
    }

    QStringList seen;
    // Of what was seen, the boxes shown with the warning's icon: what was not done.
    QStringList warned;
    // The window each box opened over.
    QList<QWidget *> parents;

private:
    QList<QMessageBox::StandardButton> m_answers;
    QTimer m_poll;
    QPointer<QMessageBox> m_last;
};

