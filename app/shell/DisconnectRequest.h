#pragma once

#include <QString>
#include <QStringList>
#include <QUuid>

// A request to let one sender card go, as the card list's "Disconnect" makes it. Before a card goes
// the item manager asks the pages that hold work the cards do not keep yet, without telling them
// which card: while a request runs they can tell, hold only that card when it carries their work,
// and say why. Asked outside a request, a page cannot tell and holds for any card with its work.
// GUI thread only.
class DisconnectRequest
{
public:
    explicit DisconnectRequest(const QUuid &card);
    ~DisconnectRequest();
    DisconnectRequest(const DisconnectRequest &) = delete;
    DisconnectRequest &operator=(const DisconnectRequest &) = delete;

    // Asks the library to disconnect the card; its result (ER_Blocked when a page holds the card).
    quint16 run();
    // Why the card stays, for the user: empty unless run() was refused.
    QString refusal() const;

    // For the pages: the card a request under way is for; null outside a request.
    static QUuid card();
    // A page holds that card for this reason: a sentence of the page's, saying which work holds it.
    static void holdFor(const QString &reason);

private:
    QUuid m_card;
    QStringList m_reasons;
    bool m_refused = false;
    DisconnectRequest *m_outer = nullptr;
};
