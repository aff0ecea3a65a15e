#pragma once

#include "quillet_export.h"

#include <QTimer>
#include <QWidget>

class QLabel;

// Kind of a toast; it picks the icon and the style-sheet `type` property.
enum class MessageType : int {
    Success = 32,
    Error = 33,
    Warning = 34,
    Information = 35,
    Dangerous = 36,
};

// One toast: a frameless rounded box with a type icon and a text that slides in, stays for its
// display time and fades out.
class QUILLET_EXPORT MessageItem : public QWidget
{
    Q_OBJECT
public:
    explicit MessageItem(QWidget *parent = nullptr, MessageType type = MessageType::Information,
                         const QString &content = QString());

    void Show();
    void Close();
    void SetDuration(int ms);
    int duration() const { return m_duration; }

    // Style-sheet property value and icon resource for a type; unknown types read as information.
    static QString typeName(MessageType type);
    static QString iconPath(MessageType type);

signals:
    void itemReadyRemoved(MessageItem *item);
    void itemRemoved(MessageItem *item);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class Message;
    void startTimer();
    void slideIn();

    static constexpr int kIconLeft = 12;
    static constexpr int kTextLeft = 64;
    static constexpr int kVerticalMargin = 10;
    static constexpr int kMinimumWidth = 400;
    static constexpr int kMinimumHeight = 70;

    QLabel *m_icon = nullptr;
    QLabel *m_content = nullptr;
    QTimer m_timer;
    int m_width = 0;
    int m_height = 0;
    int m_duration = 3000;
};
