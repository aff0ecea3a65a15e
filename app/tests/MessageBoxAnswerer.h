#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

// Notes every message box as "<title>|<text>" and answers it with its default button.
class MessageBoxAnswerer : public QObject
{
public:
    MessageBoxAnswerer()
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box == m_last)
                return;
            m_last = box;
            seen.append(box->windowTitle() + QLatin1Char('|') + box->text());
            box->done(box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::Ok);
        });
        m_poll.start(5);
    }

    QStringList seen;

private:
    QTimer m_poll;
    QPointer<QMessageBox> m_last;
};

