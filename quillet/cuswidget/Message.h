#pragma once

#include "quillet_export.h"
#include "cuswidget/MessageItem.h"

#include <QObject>

#include <mutex>
#include <vector>

// Shows toasts stacked at the top of the host widget given as parent, restacking them as
// they go. The parent must be a widget: anything else throws std::runtime_error.
class QUILLET_EXPORT Message : public QObject
{
    Q_OBJECT
public:
    explicit Message(QObject *parent = nullptr);

    void Push(MessageType type, const QString &content);
    // A negative time is stored as 0: such toasts stay until they are closed.
    void SetDuration(int ms);
    std::vector<MessageItem *> items() const;

    static constexpr int kSpacing = 20; // between toasts and above the first one

public slots:
    void adjustItemPos(MessageItem *item);
    void removeItem(MessageItem *item);

private:
    std::vector<MessageItem *> m_items;
    mutable std::mutex m_mutex;
    int m_hostWidth = 0;
    int m_duration = 3000;
};
