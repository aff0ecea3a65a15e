/*
 * Publishes the running request through a static pointer, so that code called during the
 * disconnect can ask for its card and add reasons, which refusal() later joins into one text.
 */
#include "DisconnectRequest.h"

#include "device/CardHandle.h"

#include <DAPI.h>

#include <QCoreApplication>

namespace {

DisconnectRequest *s_running = nullptr;

} // namespace

DisconnectRequest::DisconnectRequest(const QUuid &card) : m_card(card) {}

DisconnectRequest::~DisconnectRequest() = default;

quint16 DisconnectRequest::run()
{
    m_reasons.clear();
    // Requests may nest: the outer one is put back afterwards, so card() and holdFor() speak to
    // the innermost.
    m_outer = s_running;
    s_running = this;
    const quint16 result = DAPI::DisconnectItemByInternalUuid(m_card);
    s_running = m_outer;
    // Reasons alone are no refusal; only ER_Blocked makes refusal() give a text.
    m_refused = result == DAPI::ER_Blocked;
    return result;
}

QString DisconnectRequest::refusal() const
{
    if (!m_refused)
        return QString();
    const QString why = m_reasons.isEmpty()
                            ? QCoreApplication::translate("DisconnectRequest",
                                                          "A page holds work on it that the cards do not keep yet.")
                            : m_reasons.join(QLatin1Char(' '));
    return QCoreApplication::translate("DisconnectRequest", "The card %1 stays connected. %2")
        .arg(CardHandle::of(m_card).name(), why);
}

QUuid DisconnectRequest::card()
{
    return s_running ? s_running->m_card : QUuid();
}

void DisconnectRequest::holdFor(const QString &reason)
{
    // A sentence given twice is kept once, and outside a request it is dropped.
    if (s_running && !s_running->m_reasons.contains(reason))
        s_running->m_reasons.append(reason);
}
