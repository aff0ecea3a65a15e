#pragma once

#include "ProjectClient/ReplyPages.h"

class PageNavigator;

// The navigator's pages as the data driver's reply pages: a reply goes to the page base's handler
// of its kind.
class NavigatorReplies : public ReplyPages
{
public:
    explicit NavigatorReplies(PageNavigator *navigator);

    QByteArray currentName() const override;
    void deliver(const QByteArray &page, Reply reply, const QByteArray &data) override;

private:
    PageNavigator *const m_navigator;
};
