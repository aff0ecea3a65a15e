/*
 * Carries calls to a chosen sender card through a device library that addresses one current card
 * at a time. Library calls go through reach(), which takes the room's lock, makes the card
 * current, runs the call and then puts back the earlier card and its wiring. Bus calls go through
 * reachOnBus(), which names the card on the bus first, and calls on the library's own card item
 * through reachItem(), without lock or switch. When the card cannot be reached, the caller gets a
 * failure value instead. An AddressedCard keeps one switch up over several calls.
 */
#include "CardHandle.h"

#include "AddressedCard.h"
#include "WiringLimits.h"

#include <ControlAdapter.h>
#include <PipModeEntity.h>
#include <Resolution.h>
#include <VDLAbstractSCItem.h>
#include <VDLConnection.h>
#include <VDLSCItemManager.h>

#include <QCoreApplication>
#include <QDebug>
#include <QHash>
#include <QMutex>
#include <QRecursiveMutex>

#include <optional>

namespace {

using Item = VDL::SCItem::VDLAbstractSCItem;

// May be null, so the callers test the result before they use it.
VDL::SCItem::VDLSCItemManager *itemManager()
{
    return VDL::SCItem::VDLSCItemManager::getInstance(nullptr);
}

// A null id stands for no manager, so comparisons with it need a check of their own: see
// isCurrent().
QUuid currentCard()
{
    VDL::SCItem::VDLSCItemManager *manager = itemManager();
    return manager ? manager->currentInternalUuid() : QUuid();
}

// The item belongs to the library and can go when the card does. It is looked up for the moment
// and not kept; a handle copies what it needs. Null for a null id and for a card that is not
// listed.
const VDL::SCItem::VDLAbstractSCItem *itemOf(const QUuid &card)
{
    VDL::SCItem::VDLSCItemManager *manager = itemManager();
    return manager && !card.isNull() ? manager->getItemByInternalUuid(card) : nullptr;
}

// One call (or one addressed stretch) at a time changes which card the library addresses.
QRecursiveMutex &roomLock()
{
    // Recursive, so that a handle call made on the same thread from inside another one gets
    // through instead of waiting for itself.
    static QRecursiveMutex lock;
    return lock;
}

// Whose wiring the library's object holds, as the handles last left it, with a copy of that wiring:
// an object that no longer equals the copy was changed outside the handles (an edit in place by a
// page holding its card's wiring, or a read for the card in use), and counts as the card in use's
// while that is the card recorded. Once another card is in use, nobody can tell whose it is.
struct WiringRecord
{
    // False until a first wiring is recorded. This is not the same as a null owner: set with a
    // null owner means that the wiring is known to be nobody's.
    bool set = false;
    QUuid owner;
    // A full copy, not a pointer: comparing it with the library's object is what reveals an edit
    // made in place.
    VDLConnection wiring;
    quint64 serial = 0;  // the recording that made it
};

// One record for the one object of the library. It has no lock of its own: the paths that lead
// here run under roomLock().
WiringRecord &wiringRecord()
{
    static WiringRecord record;
    return record;
}

// Each card's wiring as a handle last read or wrote it, and when: a stretch that put back the
// object as it found it puts back a newer wiring of the same card instead.
struct CardWiring
{
    // Compared with the count noted when a stretch began: a higher number was recorded during the
    // stretch.
    quint64 serial = 0;
    VDLConnection wiring;
};

// A new recording replaces the card's earlier entry. Nothing here removes one, so the wiring of a
// card that left is still found when it is back. Used under roomLock(), like the record.
QHash<QUuid, CardWiring> &cardWirings()
{
    static QHash<QUuid, CardWiring> wirings;
    return wirings;
}

// Counts the recordings up, across the cards, so that the larger of two numbers is the newer one.
// Zero means that nothing has been recorded.
quint64 &wiringSerial()
{
    static quint64 serial = 0;
    return serial;
}

// Notes the library's object as the wiring of owner, in the record and in the card's own entry,
// both under the same serial so that they can be matched later. A null owner goes into the record
// alone. Without an object there is nothing to note and the serial does not move.
void recordWiring(const QUuid &owner)
{
    if (const VDLConnection *wiring = DAPI::GetConnection()) {
        const quint64 serial = ++wiringSerial();
        wiringRecord() = WiringRecord{true, owner, *wiring, serial};
        if (!owner.isNull())
            cardWirings().insert(owner, CardWiring{serial, *wiring});
    }
}

// The card whose wiring the object holds: recorded by the handles; else, when nothing recorded
// it, the current card; null when that cannot be told.
QUuid wiringOwner(const VDLConnection &wiring)
{
    const WiringRecord &record = wiringRecord();
    // Before the first recording, an object can only have been filled outside the handles, and
    // such a read goes to the current card.
    if (!record.set)
        return currentCard();
    // With card A recorded and its wiring edited in place, the copy no longer matches: the answer
    // is still A while A is current, and null once B is. With a matching copy the answer is the
    // recorded owner, whichever card is current.
    if (record.wiring == wiring)
        return record.owner;
    const QUuid current = currentCard();
    return record.owner == current ? current : QUuid();
}

// Reads the wiring of the card in use, `owner`, into the library's object and records it as that
// card's. A wiring the program cannot hold (a cabinet or port area far beyond any wall, sides beyond
// the wiring's fields) is a failed read: the object keeps what it held, or, when it held nothing,
// holds an empty wiring that is nobody's, so nothing of the refused one is handed out or worked
// out from.
DAPI::EResult readWiring(const QUuid &owner, bool sync, int timeoutMs)
{
    // The read goes into the same object, so what it held has to be copied beforehand to be there
    // for a refusal. The optional stays empty when the library holds no object yet.
    std::optional<VDLConnection> before;
    if (const VDLConnection *held = DAPI::GetConnection())
        before = *held;
    // A result other than success is passed on at once: nothing is recorded, and the record goes
    // on describing the wiring noted earlier.
    const DAPI::EResult result = DAPI::ReadConnection(sync, timeoutMs);
    if (result != DAPI::ER_Success)
        return result;
    // Fetched again after the read, which may have brought the object into being.
    VDLConnection *read = DAPI::GetConnection();
    if (const QString why = read ? wiringRefusal(*read) : QString(); !why.isEmpty()) {
        // The log gets the card and the reason; the caller sees an ordinary failed read.
        qWarning().noquote() << "the wiring read from" << owner.toString() << "was refused:" << why;
        if (before) {
            *read = *before;
        } else {
            *read = VDLConnection();
            // Recorded with a null owner on purpose. Without a record, wiringOwner() would fall
            // back to the current card and pass the empty wiring off as that card's.
            wiringRecord() = WiringRecord{true, QUuid(), *read, ++wiringSerial()};
        }
        return DAPI::ER_Failed;
    }
    // Reached by an accepted read alone, so a refused wiring gets into neither the record nor the
    // card's entry.
    recordWiring(owner);
    return result;
}

// Names a bus card on the bus: the card every bus call goes to until another is named.
bool nameCardOnBus(const CardHandle &card)
{
    // address() gives the address the card is listed with now, or the one kept in the handle when
    // the card is no longer listed.
    return DAPI::SetRemoteIP(card.address()) == DAPI::ER_Success;
}

// The bus card in use named again after a call that named another card.
void nameCardInUseAgain()
{
    // Asks for the current card at this moment, not for the one that was current when the other
    // was named. When it is not a bus card, the bus keeps the name it has.
    const CardHandle inUse = CardHandle::inUse();
    if (inUse.isBus())
        nameCardOnBus(inUse);
}

// A snapshot for CardAddressing: a card missing from it that is current at the end was connected
// during the stretch.
QList<QUuid> cardsInUse()
{
    QList<QUuid> cards;
    for (const VDL::SCItem::VDLAbstractSCItem *item : DAPI::GetUsingItemList())
        cards.append(item->internalUuid());
    return cards;
}

// How long reading the wiring of the card left in use may take, after the card that was in use
// went during an addressed stretch.
constexpr int kWiringReadMs = 2000;

// Holds the library's check of the card in use off while it lives. That check drops a card in use
// that does not answer and makes the first card left in use current; between a handle's look at
// its card and its call, that would send the call to another card. Once held off, a check under
// way has ended: what the handle then sees stays so until it lets the check go again.
class CheckHeldOff
{
public:
    // The manager is kept in the object, so that the resume goes to the one that was paused.
    // Without a manager both ends do nothing.
    CheckHeldOff()
        : m_manager(itemManager())
    {
        if (m_manager)
            m_manager->pauseCurrentItemDetection();
    }
    ~CheckHeldOff()
    {
        if (m_manager)
            m_manager->resumeCurrentItemDetection();
    }
    // Not copyable, as a copy would resume a second time for a single pause.
    CheckHeldOff(const CheckHeldOff &) = delete;
    CheckHeldOff &operator=(const CheckHeldOff &) = delete;

private:
    VDL::SCItem::VDLSCItemManager *const m_manager;
};

} // namespace

// Addresses one card for a call or a stretch of calls and puts the current card back afterwards,
// with the wiring object as it was (or with a newer wiring of the same card, read or written
// meanwhile). When the card that was current cannot be addressed again (it went meanwhile), the
// card addressed stays current, and the object is made to hold that card's wiring, never the gone
// card's. When another card was chosen meanwhile (connected, which makes it the card in use), that
// card stays in use: the choice is newer than the stretch. It is made and ended under the room's
// lock, so that it never begins or ends inside another thread's call. The library's check of the
// card in use is held off from before the card is looked at until the card that was current is
// back, so that the check never turns the call or the stretch to another card; a card that stops
// answering meanwhile is dropped by the next check after it.
class CardAddressing
{
public:
    // There are four ways out. A null or unconnected card, or a refused switch, leaves nothing
    // changed and addressed() false. A card that is already current is addressed without a switch.
    // A switched card is addressed, and the destructor switches back. A bus card that was switched
    // to but could not be named counts as not addressed, yet is still switched back.
    explicit CardAddressing(const CardHandle &card)
    {
        if (card.isNull())
            return;
        if (!card.connected()) {
            // The caller gets the failure and tells the user (goneText()); the log keeps which card.
            qInfo().noquote() << "refused a call for a card not connected:" << card.id().toString();
            return;
        }
        // Noted before the switch, as the card to go back to.
        const QUuid current = currentCard();
        // For the card already in use nothing is saved and nothing will be put back. This makes
        // handle calls inside an AddressedCard of the same card cheap: they find it current and go
        // straight to the library.
        if (card.id() != current) {
            // Saved before the switch, not after: wiringOwner() may answer with the current card,
            // which is the right one only until SetUsingItemByInternalUuid() has run.
            if (const VDLConnection *wiring = DAPI::GetConnection()) {
                m_wiring = *wiring;
                m_wiringOwner = wiringOwner(*wiring);
                m_record = wiringRecord();
            }
            // Recordings with a higher serial are from then on known to be made during the
            // stretch.
            m_serial = wiringSerial();
            m_inUse = cardsInUse();
            // On a refusal m_switched is still false, so the destructor leaves the library as it
            // is.
            if (DAPI::SetUsingItemByInternalUuid(card.id()) != DAPI::ER_Success)
                return;
            // The switch has happened: from here on the destructor has something to undo, whatever
            // becomes of the naming below.
            m_card = card;
            m_previous = current;
            m_switched = true;
        }
        // The shell keeps the bus named after the card in use; another bus card is named for the call.
        if (m_switched && card.isBus()) {
            // Set before the naming is tried: even when it fails, the destructor names the card in
            // use again, as the bus may no longer stand where it did.
            m_renamed = true;
            if (!nameCardOnBus(card))
                return;
        }
        m_addressed = true;
    }

    // Goes back in a fixed order: the earlier card, then its wiring, then the name on the bus,
    // which is taken from the card current by then. If another card was chosen or the earlier one
    // cannot be addressed, the current card stays and the object is made to match it.
    ~CardAddressing()
    {
        if (!m_switched)
            return;
        // The choice is tested first, so that a card the user has just connected is not switched
        // away even for a moment.
        if (!chosenMeanwhile() && DAPI::SetUsingItemByInternalUuid(m_previous) == DAPI::ER_Success) {
            putWiringBack();
            if (m_renamed)
                nameCardInUseAgain();
            return;
        }
        // The card that stays in use may be a bus card, and the bus still bears the name given for
        // this stretch.
        if (m_renamed)
            nameCardInUseAgain();
        const QUuid now = currentCard();
        // The read below talks to the card, so it is spared when there is no object or when the
        // object already holds the current card's wiring.
        const VDLConnection *wiring = DAPI::GetConnection();
        if (!wiring || ownerOf(*wiring) == now)
            return;
        // Goes through readWiring() so that the wiring is checked and recorded like one read by a
        // handle. The wait is limited to kWiringReadMs, since this runs in a destructor that the
        // caller has to wait for.
        if (readWiring(now, true, kWiringReadMs) != DAPI::ER_Success) {
            // The object holds another card's wiring: it belongs to nobody in use.
            wiringRecord() = WiringRecord{true, QUuid(), *wiring, ++wiringSerial()};
        }
    }

    // One object stands for one switch: a copy would switch back and restore the wiring a second
    // time.
    CardAddressing(const CardAddressing &) = delete;
    CardAddressing &operator=(const CardAddressing &) = delete;

    // To be asked before the first call: when it is false, calls to the library would go to
    // whichever card is current.
    bool addressed() const { return m_addressed; }

private:
    // First made, last ended: it spans the look at the card, the calls and the putting back.
    const CheckHeldOff m_checkHeldOff;
    // Another card came into use during the stretch: the card addressed is connected but no longer
    // current, or it went and the card now current was not in use when the stretch began (a card
    // the library falls back to after the addressed card went was).
    bool chosenMeanwhile() const
    {
        const QUuid now = currentCard();
        if (now.isNull() || now == m_card.id())
            return false;
        // Take A in use and B addressed. When B is still connected but C is current, C was chosen.
        // When B went and C is current, C counts as chosen if it was not in use at the start; if
        // it was, the library fell back to it and the switch to A goes ahead.
        return m_card.connected() || !m_inUse.contains(now);
    }

    void putWiringBack()
    {
        // Runs after the switch back, and writes into the object the library has now, since the
        // stretch may have brought it into being.
        VDLConnection *wiring = DAPI::GetConnection();
        if (!wiring)
            return;
        WiringRecord &record = wiringRecord();
        if (!m_wiring) {
            // The object came to be during the stretch: it holds the wiring a handle recorded
            // then, or else one read for the card addressed.
            if (!record.set || record.serial <= m_serial)
                record = WiringRecord{true, m_card.id(), *wiring, ++wiringSerial()};
            return;
        }
        // Suppose the stretch began at serial 7 and a handle read the earlier card's wiring as
        // number 8 meanwhile. The copy from the start is then out of date and number 8 is put
        // back. With no entry, or one numbered 7 or less, the copy from the start is used.
        const auto newer = cardWirings().constFind(m_wiringOwner);
        if (!m_wiringOwner.isNull() && newer != cardWirings().constEnd() && newer->serial > m_serial) {
            *wiring = newer->wiring;
            // Keeps the number of the recording it came from: this is the same wiring put in place
            // again, not a new one.
            record = WiringRecord{true, m_wiringOwner, newer->wiring, newer->serial};
            return;
        }
        *wiring = *m_wiring;
        // The record goes back together with the object. If one were restored without the other,
        // wiringOwner() would find them unequal and take the wiring for one edited in place.
        record = m_record;
    }

    // Whose wiring the object holds after the stretch: the card a handle recorded it for; else,
    // while it is still what it held when the stretch began, the card it belonged to then (the
    // card that was current, when read outside the handles); else as the record tells.
    QUuid ownerOf(const VDLConnection &wiring) const
    {
        // The copy from the start is tried before wiringOwner(), because that function can answer
        // with the current card, and the current card is no longer the one it was when the wiring
        // was saved.
        const WiringRecord &record = wiringRecord();
        if (record.set && record.wiring == wiring)
            return record.owner;
        if (m_wiring && *m_wiring == wiring)
            return m_wiringOwner;
        return wiringOwner(wiring);
    }

    // Filled after a successful switch; until then it is a null handle. A copy, so the stretch
    // does not depend on the caller's handle living on.
    CardHandle m_card;
    QUuid m_previous;
    QList<QUuid> m_inUse;
    // Empty when the library held no object at the start, which putWiringBack() treats as a case
    // of its own.
    std::optional<VDLConnection> m_wiring;
    QUuid m_wiringOwner;
    // The record as it stood with m_wiring; the two are saved and restored as a pair.
    WiringRecord m_record;
    quint64 m_serial = 0;
    // Decides whether the destructor has anything to do. It is apart from m_addressed, because a
    // switch can succeed and the naming after it fail.
    bool m_switched = false;
    bool m_renamed = false;
    bool m_addressed = false;
};

// The handle stands for the card that is current now and does not follow later changes, so work
// begun with it stays with its card. It is a null handle when no card is current.
CardHandle CardHandle::inUse()
{
    return of(currentCard());
}

namespace {

// The handles of the cards seen, by id: taken from any thread.
QHash<QUuid, CardHandle> &seenCards(QMutex **lock)
{
    // A mutex apart from roomLock(): handles are made without the room's lock, and a long call to
    // a card must not hold up the making of one.
    static QMutex mutex;
    static QHash<QUuid, CardHandle> seen;
    *lock = &mutex;
    // The map is to be touched with the mutex handed out beside it held; the two callers lock it
    // right after this call.
    return seen;
}

} // namespace

// Gives a null handle for a card that is not listed; lastKnown() also finds one that was listed
// earlier.
CardHandle CardHandle::of(const QUuid &card)
{
    return of(itemOf(card));
}

CardHandle CardHandle::lastKnown(const QUuid &card)
{
    // This comes before the lock below is taken, because of() locks the same mutex and a QMutex is
    // not recursive. A card still listed is answered with fresh details, which of() also stores.
    const CardHandle known = of(card);
    if (!known.isNull() || card.isNull())
        return known;
    QMutex *lock = nullptr;
    const QHash<QUuid, CardHandle> &seen = seenCards(&lock);
    const QMutexLocker locked(lock);
    // An id that was never seen gives a default handle, which is null.
    return seen.value(card);
}

// Copies the item's details instead of keeping its pointer, so that a handle outlives the item:
// address() and name() still have something to show for a card that went.
CardHandle CardHandle::of(const VDL::SCItem::VDLAbstractSCItem *item)
{
    CardHandle handle;
    if (!item)
        return handle;
    handle.m_id = item->internalUuid();
    const int cardClass = item->senderCardClass();
    // These two card classes are reached over the bus. The answer is fixed when the handle is
    // made, and nameOnBus(), reachOnBus() and the addressing go by it.
    handle.m_bus = cardClass == 9 || cardClass == 16;
    handle.m_address = item->netInfo().strIP;
    handle.m_itemUuid = item->itemUuid();
    QMutex *lock = nullptr;
    QHash<QUuid, CardHandle> &seen = seenCards(&lock);
    const QMutexLocker locked(lock);
    // Replaces the entry from an earlier sighting, so lastKnown() gives the address the card had
    // last.
    seen.insert(handle.m_id, handle);
    return handle;
}

// Connected means in use by the library, which is more than being listed: the cards of detected()
// need not be connected, and reach() refuses those that are not.
bool CardHandle::connected() const
{
    VDL::SCItem::VDLSCItemManager *manager = itemManager();
    return !m_id.isNull() && manager && manager->isUsing(m_id);
}

// The null test matters when no card is current: two null ids are equal, and a null handle would
// otherwise count as the current card.
bool CardHandle::isCurrent() const
{
    return !m_id.isNull() && currentCard() == m_id;
}

// Prefers the address listed now, since it may have changed after the handle was made, and falls
// back to the kept one.
QString CardHandle::address() const
{
    const VDL::SCItem::VDLAbstractSCItem *item = itemOf(m_id);
    return item ? item->netInfo().strIP : m_address;
}

// A card without a device name is shown by its address, and so is a card no longer listed, because
// the handle keeps no name.
QString CardHandle::name() const
{
    const VDL::SCItem::VDLAbstractSCItem *item = itemOf(m_id);
    const QString name = item ? item->deviceName() : QString();
    return name.isEmpty() ? address() : name;
}

// Two texts, as a null handle has no card to name. For a card that left the list, name() yields
// the last known address.
QString CardHandle::goneText() const
{
    if (m_id.isNull())
        return QCoreApplication::translate("CardHandle", "No sender card is connected.");
    return QCoreApplication::translate("CardHandle", "The card %1 is no longer connected.").arg(name());
}

// For a card that is not on the bus there is nothing to name, and that counts as success, so
// callers need not ask which kind of card they have.
bool CardHandle::nameOnBus() const
{
    if (!m_bus)
        return true;
    QMutexLocker lock(&roomLock());
    return !m_id.isNull() && nameCardOnBus(*this);
}

// Takes the id as it is and switches nothing. The lock keeps the link from being closed in the
// middle of another thread's handle call.
DAPI::EResult CardHandle::closeBusLink(const QUuid &card)
{
    QMutexLocker lock(&roomLock());
    return DAPI::ReadyExit3rd(card);
}

// The way of the library calls below to their card. The result type is that of failed, which is
// returned without running the call when the card cannot be addressed. The call has finished by
// the time this returns, so the lambdas can capture the caller's arguments by reference.
template <typename R, typename F>
R CardHandle::reach(R failed, F &&call) const
{
    // Declared before the addressing, so it is released after it: the earlier card and its wiring
    // are back before another thread gets in. The result has been produced by then too.
    QMutexLocker lock(&roomLock());
    const CardAddressing addressing(*this);
    if (!addressing.addressed())
        return failed;
    return std::forward<F>(call)();
}

// The way of the bus calls. It names the card on the bus but leaves the library's current card
// alone, so no wiring has to be saved or put back.
template <typename F>
bool CardHandle::reachOnBus(F &&call) const
{
    QMutexLocker lock(&roomLock());
    // A listed bus card is enough here; unlike reach(), it does not ask for the card to be
    // connected. Nothing has been named yet, so nothing needs undoing.
    if (!m_bus || !itemOf(m_id))
        return false;
    // Named for every call, also when it is the card in use: the bus may still name another card
    // (a naming back that failed, a card in use that went before the next was named).
    const bool done = nameCardOnBus(*this) && std::forward<F>(call)(ControlAdapter::getInstance());
    // Runs after a failure too, because the naming may have gone through and the call after it
    // not. For the card in use the name on the bus is already the right one.
    if (!isCurrent())
        nameCardInUseAgain();
    return done;
}

// Hands out the library's own object, so a change made through the pointer is an edit in place.
// Null for a card that is not current, even a connected one: switching to it would give a pointer
// whose contents are replaced as soon as the earlier card is back.
VDLConnection *CardHandle::GetConnection() const
{
    if (!isCurrent())
        return nullptr;
    return reach<VDLConnection *>(nullptr, [&]() -> VDLConnection * {
        VDLConnection *wiring = DAPI::GetConnection();
        return wiring && wiringOwner(*wiring) == m_id ? wiring : nullptr;
    });
}

// Compares addresses, not contents: an equal copy of the wiring is not the library's object.
bool CardHandle::isLibraryWiring(const VDLConnection *wiring)
{
    return wiring && wiring == DAPI::GetConnection();
}

// For a card that is not current, the object holds the earlier card's wiring again when this
// returns. To work with the wiring just read, keep an AddressedCard around the read and
// GetConnection(): the card is then current for both.
DAPI::EResult CardHandle::ReadConnection(bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return readWiring(m_id, sync, timeoutMs); });
}

// Refuses with ER_Failed what wiringRefusal() objects to, before anything goes to the card;
// ER_NoDevice means that the card could not be addressed. A null connection skips the check and is
// handed on to the library.
DAPI::EResult CardHandle::WriteConnection(VDLConnection *connection, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] {
        // A wiring that no read takes back (wiringRefusal) is not sent: the card keeps its own.
        if (const QString why = connection ? wiringRefusal(*connection) : QString(); !why.isEmpty()) {
            qWarning().noquote() << "the wiring for" << m_id.toString() << "was not sent:" << why;
            return DAPI::ER_Failed;
        }
        const DAPI::EResult result = DAPI::WriteConnection(connection, sync, timeoutMs);
        // Recorded after success alone: after a failed write the record goes on describing the
        // wiring noted before it.
        if (result == DAPI::ER_Success)
            recordWiring(m_id);
        return result;
    });
}

// Zero also stands for a card that could not be addressed; connected() tells the two apart.
int CardHandle::MaxPortCount() const
{
    return reach(int(0), [&] { return DAPI::MaxPortCount(); });
}

int CardHandle::SubPortCount() const
{
    return reach(int(0), [&] { return DAPI::SubPortCount(); });
}

DAPI::UI::EHDMIChipType CardHandle::SenderCardHdmiChipType() const
{
    return reach(DAPI::UI::EHDMIChipType_None, [&] { return DAPI::SenderCardHdmiChipType(); });
}

// False when the card could not be addressed too, so it is no proof that a card lacks Android.
bool CardHandle::HasAndroid() const
{
    return reach(false, [&] { return DAPI::HasAndroid(); });
}

// The two switches are apart: sync comes before the timeout and save after it. Both are bool, so
// exchanging them compiles.
DAPI::EResult CardHandle::WriteBrightness(int brightness, bool sync, int timeoutMs, bool save) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteBrightness(brightness, sync, timeoutMs, save); });
}

// For a card that is not current, this and GetBrightness() switch to it and back one after the
// other. An AddressedCard around such a pair keeps the card current in between and saves the
// second switch; the same goes for the other Read and Get pairs below.
DAPI::EResult CardHandle::ReadBrightness(bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadBrightness(sync, timeoutMs); });
}

int CardHandle::GetBrightness() const
{
    return reach(int(0), [&] { return DAPI::GetBrightness(); });
}

DAPI::EResult CardHandle::WriteSCFPGARegister(quint32 address, const QByteArray &data, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteSCFPGARegister(address, data, sync, timeoutMs); });
}

// An empty array is the failure value, so the length is to be checked before bytes are taken from
// it.
QByteArray CardHandle::ReadSCFPGARegister(quint32 address, quint16 length, bool sync, int timeoutMs) const
{
    return reach(QByteArray(), [&] { return DAPI::ReadSCFPGARegister(address, length, sync, timeoutMs); });
}

QByteArray CardHandle::GetSCFPGARegister() const
{
    return reach(QByteArray(), [&] { return DAPI::GetSCFPGARegister(); });
}

// Port and card numbers go to the library as they are, without a shift between counting from 0 and
// from 1.
QByteArray CardHandle::ReadRCFPGARegister(quint8 port, quint8 card, quint32 address, quint16 length, bool sync, int timeoutMs) const
{
    return reach(QByteArray(), [&] { return DAPI::ReadRCFPGARegister(port, card, address, length, sync, timeoutMs); });
}

QByteArray CardHandle::GetRCFPGARegister() const
{
    return reach(QByteArray(), [&] { return DAPI::GetRCFPGARegister(); });
}

// Does not ask whose calibration data it carries. Data that belong to a certain card go through
// writeWorkRegister(), which ends here after its check.
DAPI::EResult CardHandle::WriteRCFPGARegister(quint8 port, quint8 card, quint32 address, const QByteArray &data, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteRCFPGARegister(port, card, address, data, sync, timeoutMs); });
}

// An empty text means that the write may go ahead: the data have no owner, or their owner is this
// card. The comparison uses the item's uuid kept in the handle, not the internal id by which the
// card is addressed.
QString CardHandle::workRefusal(const QUuid &owner) const
{
    if (owner.isNull() || owner == m_itemUuid)
        return QString();
    // Stands in for the name when the owner is not among the detected cards.
    QString ownerName = owner.toString(QUuid::WithoutBraces);
    for (const CardHandle &card : detected()) {
        if (card.itemUuid() == owner)
            ownerName = card.name();
    }
    // Both names go into one arg() call, which fills the places in a single pass: a "%2" inside
    // the first name is left as it is.
    return QCoreApplication::translate("CardHandle",
                                       "The calibration data held are those of the sender card %1: they are not "
                                       "written to the sender card %2.")
        .arg(ownerName, name());
}

// WriteRCFPGARegister() with the owner's check in front. A refusal returns ER_Failed and a card
// out of reach ER_NoDevice; a write that failed in the library can look like a refusal by its
// code, so the text in refusal is what tells them apart.
DAPI::EResult CardHandle::writeWorkRegister(const QUuid &owner, quint8 port, quint8 card, quint32 address,
                                            const QByteArray &data, bool sync, int timeoutMs, QString *refusal) const
{
    const QString refused = workRefusal(owner);
    // Filled in both cases: an empty text wipes out what an earlier call left there. Callers that
    // do not need the text pass null.
    if (refusal)
        *refusal = refused;
    if (!refused.isEmpty()) {
        qWarning().noquote() << refused;
        return DAPI::ER_Failed;
    }
    return WriteRCFPGARegister(port, card, address, data, sync, timeoutMs);
}

// Asks about one port; the overload without a port leaves the range to the library. An empty list
// also stands for a card that could not be addressed.
QList<VDL::RC::tagRCStatusInfo> CardHandle::ReadRCStatusInfo(quint8 port, quint16 cardCount, quint16 firstCard, quint8 recordVersion, quint8 retries, bool sync, int timeoutMs) const
{
    return reach(QList<VDL::RC::tagRCStatusInfo>(), [&] { return DAPI::ReadRCStatusInfo(port, cardCount, firstCard, recordVersion, retries, sync, timeoutMs); });
}

QList<VDL::RC::tagRCStatusInfo> CardHandle::ReadRCStatusInfo(bool sync, int timeoutMs) const
{
    return reach(QList<VDL::RC::tagRCStatusInfo>(), [&] { return DAPI::ReadRCStatusInfo(sync, timeoutMs); });
}

QList<VDL::RC::tagRCStatusInfo> CardHandle::GetRCStatusInfo() const
{
    return reach(QList<VDL::RC::tagRCStatusInfo>(), [&] { return DAPI::GetRCStatusInfo(); });
}

// An empty map for a card out of reach. Looking up a missing key with value() gives an empty list,
// so the two cases read alike there.
QMap<int, QList<VDL::RC::tagRCStatusInfo>> CardHandle::GetAllRCStatusInfo() const
{
    return reach(QMap<int, QList<VDL::RC::tagRCStatusInfo>>(), [&] { return DAPI::GetAllRCStatusInfo(); });
}

std::vector<PortInfoEntity> CardHandle::ReadRCMonitorInfo3rd(bool sync, int timeoutMs) const
{
    return reach(std::vector<PortInfoEntity>(), [&] { return DAPI::ReadRCMonitorInfo3rd(sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteHDIMIWindowSize(const QSize &size, DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteHDIMIWindowSize(size, channel, sync, timeoutMs); });
}

DAPI::EResult CardHandle::ReadHDIMIWindowSize(DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadHDIMIWindowSize(channel, sync, timeoutMs); });
}

// A default QSize is -1 by -1 and not valid, so isValid() tells a card out of reach from a window
// of size zero.
QSize CardHandle::GetHDIMIWindowSize() const
{
    return reach(QSize(), [&] { return DAPI::GetHDIMIWindowSize(); });
}

DAPI::EResult CardHandle::SaveHDIMIWindowSize(const QSize &size, DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::SaveHDIMIWindowSize(size, channel, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteHDIMIWindowPos(const QPoint &pos, DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteHDIMIWindowPos(pos, channel, sync, timeoutMs); });
}

DAPI::EResult CardHandle::ReadHDIMIWindowPos(DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadHDIMIWindowPos(channel, sync, timeoutMs); });
}

// Unlike the size, this failure value cannot be told from an answer: a default QPoint is 0,0,
// which is also the place of a window in the corner.
QPoint CardHandle::GetHDIMIWindowPos() const
{
    return reach(QPoint(), [&] { return DAPI::GetHDIMIWindowPos(); });
}

DAPI::EResult CardHandle::SaveHDIMIWindowPos(const QPoint &pos, DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::SaveHDIMIWindowPos(pos, channel, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteHDMIByPassStatus(quint8 byPass, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteHDMIByPassStatus(byPass, sync, timeoutMs); });
}

DAPI::EResult CardHandle::ReadHDMIByPassStatus(bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadHDMIByPassStatus(sync, timeoutMs); });
}

// Written quint8(0) because reach() takes its result type from this argument: a plain 0 would make
// it an int. The zero also serves as the answer for a card out of reach.
quint8 CardHandle::GetHDMIByPassStatus() const
{
    return reach(quint8(0), [&] { return DAPI::GetHDMIByPassStatus(); });
}

// The raw bytes come back here, empty when the card is out of reach, while GetSCCorrectionSwitch()
// gives a single value. The switches that follow are built in the same way.
QByteArray CardHandle::ReadSCCorrectionSwitch(bool sync, int timeoutMs) const
{
    return reach(QByteArray(), [&] { return DAPI::ReadSCCorrectionSwitch(sync, timeoutMs); });
}

quint8 CardHandle::GetSCCorrectionSwitch() const
{
    return reach(quint8(0), [&] { return DAPI::GetSCCorrectionSwitch(); });
}

DAPI::EResult CardHandle::WriteSCCorrectionSwitch(quint8 on, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteSCCorrectionSwitch(on, sync, timeoutMs); });
}

QByteArray CardHandle::ReadSCGapSwitch(bool sync, int timeoutMs) const
{
    return reach(QByteArray(), [&] { return DAPI::ReadSCGapSwitch(sync, timeoutMs); });
}

quint8 CardHandle::GetSCGapSwitch() const
{
    return reach(quint8(0), [&] { return DAPI::GetSCGapSwitch(); });
}

DAPI::EResult CardHandle::WriteSCGapSwitch(quint8 on, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteSCGapSwitch(on, sync, timeoutMs); });
}

QByteArray CardHandle::ReadSCScreenBlack(bool sync, int timeoutMs) const
{
    return reach(QByteArray(), [&] { return DAPI::ReadSCScreenBlack(sync, timeoutMs); });
}

quint8 CardHandle::GetSCScreenBlack() const
{
    return reach(quint8(0), [&] { return DAPI::GetSCScreenBlack(); });
}

DAPI::EResult CardHandle::WriteSCScreenBlack(quint8 on, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteSCScreenBlack(on, sync, timeoutMs); });
}

QByteArray CardHandle::ReadSCScreenLock(bool sync, int timeoutMs) const
{
    return reach(QByteArray(), [&] { return DAPI::ReadSCScreenLock(sync, timeoutMs); });
}

quint8 CardHandle::GetSCScreenLock() const
{
    return reach(quint8(0), [&] { return DAPI::GetSCScreenLock(); });
}

DAPI::EResult CardHandle::WriteSCScreenLock(quint8 on, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteSCScreenLock(on, sync, timeoutMs); });
}

QByteArray CardHandle::ReadSCSpreadSpectrumSwitch(bool sync, int timeoutMs) const
{
    return reach(QByteArray(), [&] { return DAPI::ReadSCSpreadSpectrumSwitch(sync, timeoutMs); });
}

quint8 CardHandle::GetSCSpreadSpectrumSwitch() const
{
    return reach(quint8(0), [&] { return DAPI::GetSCSpreadSpectrumSwitch(); });
}

DAPI::EResult CardHandle::WriteSCSpreadSpectrumSwitch(quint8 on, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteSCSpreadSpectrumSwitch(on, sync, timeoutMs); });
}

QByteArray CardHandle::ReadSCLowDelay(bool sync, int timeoutMs) const
{
    return reach(QByteArray(), [&] { return DAPI::ReadSCLowDelay(sync, timeoutMs); });
}

quint8 CardHandle::GetSCLowDelay() const
{
    return reach(quint8(0), [&] { return DAPI::GetSCLowDelay(); });
}

DAPI::EResult CardHandle::WriteSCLowDelay(quint8 on, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteSCLowDelay(on, sync, timeoutMs); });
}

QByteArray CardHandle::ReadSCProtocolType(bool sync, int timeoutMs) const
{
    return reach(QByteArray(), [&] { return DAPI::ReadSCProtocolType(sync, timeoutMs); });
}

quint8 CardHandle::GetSCProtocolType() const
{
    return reach(quint8(0), [&] { return DAPI::GetSCProtocolType(); });
}

DAPI::EResult CardHandle::WriteSCProtocolType(quint8 on, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteSCProtocolType(on, sync, timeoutMs); });
}

QByteArray CardHandle::ReadSC10BitSource(bool sync, int timeoutMs) const
{
    return reach(QByteArray(), [&] { return DAPI::ReadSC10BitSource(sync, timeoutMs); });
}

quint8 CardHandle::GetSC10BitSource() const
{
    return reach(quint8(0), [&] { return DAPI::GetSC10BitSource(); });
}

QByteArray CardHandle::ReadSCErrorBitRateStatisticalSwitch(bool sync, int timeoutMs) const
{
    return reach(QByteArray(), [&] { return DAPI::ReadSCErrorBitRateStatisticalSwitch(sync, timeoutMs); });
}

quint8 CardHandle::GetSCErrorBitRateStatisticalSwitch() const
{
    return reach(quint8(0), [&] { return DAPI::GetSCErrorBitRateStatisticalSwitch(); });
}

// Reports a result code where most of the neighbouring reads return bytes, so success is compared
// with ER_Success and not tested by emptiness.
DAPI::EResult CardHandle::ReadSCMasterSwitch(bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadSCMasterSwitch(sync, timeoutMs); });
}

quint8 CardHandle::GetSCMasterSwitch() const
{
    return reach(quint8(0), [&] { return DAPI::GetSCMasterSwitch(); });
}

DAPI::EResult CardHandle::WriteSCMasterSwitch(quint8 value, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteSCMasterSwitch(value, sync, timeoutMs); });
}

QByteArray CardHandle::ReadSCNT68400Resolution(bool sync, int timeoutMs) const
{
    return reach(QByteArray(), [&] { return DAPI::ReadSCNT68400Resolution(sync, timeoutMs); });
}

quint8 CardHandle::GetSCNT68400Resolution() const
{
    return reach(quint8(0), [&] { return DAPI::GetSCNT68400Resolution(); });
}

DAPI::EResult CardHandle::WriteSCNT68400Resolution(quint8 value, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteSCNT68400Resolution(value, sync, timeoutMs); });
}

QByteArray CardHandle::ReadSCZoomMode(bool sync, int timeoutMs) const
{
    return reach(QByteArray(), [&] { return DAPI::ReadSCZoomMode(sync, timeoutMs); });
}

quint8 CardHandle::GetSCZoomMode() const
{
    return reach(quint8(0), [&] { return DAPI::GetSCZoomMode(); });
}

DAPI::EResult CardHandle::WriteSCZoomMode(quint8 on, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteSCZoomMode(on, sync, timeoutMs); });
}

QByteArray CardHandle::ReadSCZoomSize(bool sync, int timeoutMs) const
{
    return reach(QByteArray(), [&] { return DAPI::ReadSCZoomSize(sync, timeoutMs); });
}

// As with the window size, an invalid QSize marks a card out of reach.
QSize CardHandle::GetSCZoomSize() const
{
    return reach(QSize(), [&] { return DAPI::GetSCZoomSize(); });
}

DAPI::EResult CardHandle::WriteSCZoomSize(const QSize &size, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteSCZoomSize(size, sync, timeoutMs); });
}

QByteArray CardHandle::ReadSCSelfTestMode(bool sync, int timeoutMs) const
{
    return reach(QByteArray(), [&] { return DAPI::ReadSCSelfTestMode(sync, timeoutMs); });
}

// The failure value is the enumeration's zero, which need not mean that no test is running;
// connected() gives the certain answer.
DAPI::UI::EPictureTestMode CardHandle::GetSCSelfTestMode() const
{
    return reach(DAPI::UI::EPictureTestMode(), [&] { return DAPI::GetSCSelfTestMode(); });
}

DAPI::EResult CardHandle::WriteSCSelfTestMode(DAPI::UI::EPictureTestMode mode, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteSCSelfTestMode(mode, sync, timeoutMs); });
}

QByteArray CardHandle::ReadSCSelfTestModeSpeed(bool sync, int timeoutMs) const
{
    return reach(QByteArray(), [&] { return DAPI::ReadSCSelfTestModeSpeed(sync, timeoutMs); });
}

DAPI::UI::EPictureTestModeSpeed CardHandle::GetSCSelfTestModeSpeed() const
{
    return reach(DAPI::UI::EPictureTestModeSpeed(), [&] { return DAPI::GetSCSelfTestModeSpeed(); });
}

DAPI::EResult CardHandle::WriteSCSelfTestModeSpeed(DAPI::UI::EPictureTestModeSpeed speed, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteSCSelfTestModeSpeed(speed, sync, timeoutMs); });
}

// Takes a reference to an array of exactly three values, so an array of another length does not
// compile and none has to be checked here.
DAPI::EResult CardHandle::WriteDCSelfTestMode(bool on, DAPI::UI::EDCPictureTestMode mode, const quint16 (&values)[3], bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteDCSelfTestMode(on, mode, values, sync, timeoutMs); });
}

// The three outputs are written by the library call. When the card cannot be addressed they keep
// what the caller put there, so the result code is to be looked at before they are used.
DAPI::EResult CardHandle::ReadDCSelfTestMode(bool &on, DAPI::UI::EDCPictureTestMode &mode, quint16 (&values)[3], bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadDCSelfTestMode(on, mode, values, sync, timeoutMs); });
}

DAPI::EResult CardHandle::ReadHDIMIAdvanceScreenPara(bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadHDIMIAdvanceScreenPara(sync, timeoutMs); });
}

QByteArray CardHandle::GetHDIMIAdvanceScreenPara() const
{
    return reach(QByteArray(), [&] { return DAPI::GetHDIMIAdvanceScreenPara(); });
}

DAPI::EResult CardHandle::WriteHDIMIAdvanceScreenPara(const QByteArray &record, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteHDIMIAdvanceScreenPara(record, sync, timeoutMs); });
}

QByteArray CardHandle::GetHDMIAdvanceScreenParaTotal() const
{
    return reach(QByteArray(), [&] { return DAPI::GetHDMIAdvanceScreenParaTotal(); });
}

QByteArray CardHandle::GetEDIDData(int channel) const
{
    return reach(QByteArray(), [&] { return DAPI::GetEDIDData(channel); });
}

// The library call answers with a quint16 instead of a result code. The failure is converted to
// that type, so callers compare with quint16(DAPI::ER_NoDevice).
quint16 CardHandle::writeHDMIEDID(int channelOrPiece, const QByteArray &data, int length) const
{
    return reach(quint16(DAPI::ER_NoDevice), [&] { return DAPI::writeHDMIEDID(channelOrPiece, data, length); });
}

DAPI::EResult CardHandle::writeFacTest_UpdateEDID(quint8 piece, const QByteArray &data, int length, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::writeFacTest_UpdateEDID(piece, data, length, sync, timeoutMs); });
}

DAPI::EResult CardHandle::writeEDIDStr(quint8 address, quint8 value, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::writeEDIDStr(address, value, sync, timeoutMs); });
}

// An empty list covers a card out of reach as well, so it does not prove that a card has no
// sources.
QList<DAPI::UI::tagHdmiSourceInfo> CardHandle::SourceList() const
{
    return reach(QList<DAPI::UI::tagHdmiSourceInfo>(), [&] { return DAPI::SourceList(); });
}

DAPI::EResult CardHandle::ReadHDIMIDisplayArea(DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadHDIMIDisplayArea(channel, sync, timeoutMs); });
}

QSize CardHandle::GetHDIMIDisplayArea() const
{
    return reach(QSize(), [&] { return DAPI::GetHDIMIDisplayArea(); });
}

DAPI::EResult CardHandle::WriteHDIMIDisplayArea(const QSize &size, DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteHDIMIDisplayArea(size, channel, sync, timeoutMs); });
}

DAPI::EResult CardHandle::ReadHDMIMultiScreenMode(bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadHDMIMultiScreenMode(sync, timeoutMs); });
}

// Zero of the enumeration for a card out of reach, which may be a mode of its own.
DAPI::UI::EMultiScreenMode CardHandle::GetHDMIMultiScreenMode() const
{
    return reach(DAPI::UI::EMultiScreenMode(), [&] { return DAPI::GetHDMIMultiScreenMode(); });
}

DAPI::EResult CardHandle::WriteHDMIMultiScreenMode(DAPI::UI::EMultiScreenMode mode, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteHDMIMultiScreenMode(mode, sync, timeoutMs); });
}

DAPI::EResult CardHandle::ReadHDMIMultiScreenInputSource(DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadHDMIMultiScreenInputSource(channel, sync, timeoutMs); });
}

QByteArray CardHandle::GetHDMIMultiScreenInputSource(DAPI::UI::EHDMIChannel channel) const
{
    return reach(QByteArray(), [&] { return DAPI::GetHDMIMultiScreenInputSource(channel); });
}

DAPI::EResult CardHandle::WriteHDMIMultiScreenInputSource(DAPI::UI::EInputSource source, quint8 window, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteHDMIMultiScreenInputSource(source, window, sync, timeoutMs); });
}

DAPI::EResult CardHandle::ReadHDMIImageRatio(bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadHDMIImageRatio(sync, timeoutMs); });
}

DAPI::UI::EImageRatio CardHandle::GetHDMIImageRatio() const
{
    return reach(DAPI::UI::EImageRatio(), [&] { return DAPI::GetHDMIImageRatio(); });
}

DAPI::EResult CardHandle::WriteHDMIImageRatio(DAPI::UI::EImageRatio ratio, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteHDMIImageRatio(ratio, sync, timeoutMs); });
}

DAPI::EResult CardHandle::ReadHDIMIAudioSrc(DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadHDIMIAudioSrc(channel, sync, timeoutMs); });
}

quint8 CardHandle::GetHDIMIAudioSrc() const
{
    return reach(quint8(0), [&] { return DAPI::GetHDIMIAudioSrc(); });
}

DAPI::EResult CardHandle::WriteHDIMIAudioSrc(quint8 window, DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteHDIMIAudioSrc(window, channel, sync, timeoutMs); });
}

DAPI::EResult CardHandle::ReadHDMIOutputSource(DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadHDMIOutputSource(channel, sync, timeoutMs); });
}

QByteArray CardHandle::GetHDMIOutputSource() const
{
    return reach(QByteArray(), [&] { return DAPI::GetHDMIOutputSource(); });
}

DAPI::EResult CardHandle::WriteHDMIOutputSource(DAPI::UI::EOutputSource hdmiOut2, DAPI::UI::EOutputSource hdmiOut1, DAPI::UI::EOutputSource dpOut, DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteHDMIOutputSource(hdmiOut2, hdmiOut1, dpOut, channel, sync, timeoutMs); });
}

DAPI::EResult CardHandle::ReadHDIMIWindowShowStatus(DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadHDIMIWindowShowStatus(channel, sync, timeoutMs); });
}

quint8 CardHandle::GetHDIMIWindowShowStatus() const
{
    return reach(quint8(0), [&] { return DAPI::GetHDIMIWindowShowStatus(); });
}

DAPI::EResult CardHandle::ReadHDMIScreenParaSupportStatus(bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadHDMIScreenParaSupportStatus(sync, timeoutMs); });
}

QByteArray CardHandle::GetHDMIScreenParaSupportStatus() const
{
    return reach(QByteArray(), [&] { return DAPI::GetHDMIScreenParaSupportStatus(); });
}

DAPI::EResult CardHandle::ResetHDMISetting(bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ResetHDMISetting(sync, timeoutMs); });
}

DAPI::EResult CardHandle::SetHDMIUserMode(quint16 id, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::SetHDMIUserMode(id, sync, timeoutMs); });
}

DAPI::EResult CardHandle::ReadHDMIAllUserModeList(bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadHDMIAllUserModeList(sync, timeoutMs); });
}

QByteArray CardHandle::GetHDMIAllUserModeList() const
{
    return reach(QByteArray(), [&] { return DAPI::GetHDMIAllUserModeList(); });
}

// A walk over the list takes this call and several more for its entries. Under one AddressedCard
// they share a single switch; without it a card that is not current is switched to and back for
// each of them.
quint8 CardHandle::GetAllUserModeListCount() const
{
    return reach(quint8(0), [&] { return DAPI::GetAllUserModeListCount(); });
}

// Takes an index, whereas the calls after it take an id, so the number returned here is what goes
// into them, not the index.
quint8 CardHandle::GetUserModeID(int index) const
{
    return reach(quint8(0), [&] { return DAPI::GetUserModeID(index); });
}

QByteArray CardHandle::GetUserModeUserName(quint16 id) const
{
    return reach(QByteArray(), [&] { return DAPI::GetUserModeUserName(id); });
}

quint16 CardHandle::GetUserModeInuseID() const
{
    return reach(quint16(0), [&] { return DAPI::GetUserModeInuseID(); });
}

quint16 CardHandle::GetUserModemScreenCount(quint16 id) const
{
    return reach(quint16(0), [&] { return DAPI::GetUserModemScreenCount(id); });
}

// The entries are to be counted before they are indexed: the list is empty when the card is out of
// reach.
QList<quint16> CardHandle::GetUserModemScreenInfo(quint16 id, int index) const
{
    return reach(QList<quint16>(), [&] { return DAPI::GetUserModemScreenInfo(id, index); });
}

quint8 CardHandle::GetUserModevolume(quint16 id) const
{
    return reach(quint8(0), [&] { return DAPI::GetUserModevolume(id); });
}

DAPI::EResult CardHandle::SaveHDMIUserMode(const QByteArray &record, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::SaveHDMIUserMode(record, sync, timeoutMs); });
}

DAPI::EResult CardHandle::DelHDMIUserMode(quint16 id, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::DelHDMIUserMode(id, sync, timeoutMs); });
}

DAPI::EResult CardHandle::ReadAllHDMIAdvanceData_PIP(DAPI::UI::EHDMIChannel channel, quint8 window, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadAllHDMIAdvanceData_PIP(channel, window, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteUserModeInfo(quint8 mode, const QByteArray &sources, quint8 showBits, quint8 audio, const QPoint &pos, const QSize &size, DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteUserModeInfo(mode, sources, showBits, audio, pos, size, channel, sync, timeoutMs); });
}

// The rectangles pass through in the order given; nothing is sorted, clipped or left out here.
DAPI::EResult CardHandle::WriteUserModeWindowInfo(const QList<QRect> &windows, DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteUserModeWindowInfo(windows, channel, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteHDIMIWindowShowStatus(quint8 showBits, DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteHDIMIWindowShowStatus(showBits, channel, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteHDMIMultiScreenInputSourceList(const QByteArray &sources, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteHDMIMultiScreenInputSourceList(sources, sync, timeoutMs); });
}

// Has no sync or timeout, so the caller cannot choose the waiting. allSenders is handed to the
// library, while the handle still addresses its one card for the call.
DAPI::EResult CardHandle::setMinPortBandwidth(quint16 width, bool allSenders) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::setMinPortBandwidth(width, allSenders); });
}

// The check of writeWorkRegister() on the data's owner is not part of this call; workRefusal() can
// be asked before it.
DAPI::EResult CardHandle::WriteCalibrationDataSave(quint8 port, quint8 card, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteCalibrationDataSave(port, card, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteCalibrationDataErase(quint8 port, quint8 card, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteCalibrationDataErase(port, card, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteCalibrationDataReload(quint8 port, quint8 card, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteCalibrationDataReload(port, card, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteLowGrayCalibrationDataSave(quint8 port, quint8 card, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteLowGrayCalibrationDataSave(port, card, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteLowGrayCalibrationDataErase(quint8 port, quint8 card, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteLowGrayCalibrationDataErase(port, card, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteLowGrayCalibrationDataReload(quint8 port, quint8 card, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteLowGrayCalibrationDataReload(port, card, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteGapDataSave(quint8 port, quint8 card, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteGapDataSave(port, card, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteGapDataReload(quint8 port, quint8 card, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteGapDataReload(port, card, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteGaryDataAutoErase(quint8 port, quint8 card, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteGaryDataAutoErase(port, card, sync, timeoutMs); });
}

// Holds the room's lock until the library returns, so handle calls from other threads that need
// the lock wait as long as the transfer does. The card number is a quint16 here, wider than the
// quint8 of the register calls.
DAPI::EResult CardHandle::UpgradeFile(quint16 type, const QByteArray &data, quint8 port, quint16 card, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::UpgradeFile(type, data, port, card, sync, timeoutMs); });
}

DAPI::EResult CardHandle::UpgradeFile(quint16 type, const QByteArray &data, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::UpgradeFile(type, data, sync, timeoutMs); });
}

// The file is named by its path and left to the library to open; one that cannot be read shows in
// the library's result, not in a check made here.
DAPI::EResult CardHandle::UpgradeFile(quint16 type, const QString &path, quint8 port, quint16 card, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::UpgradeFile(type, path, port, card, sync, timeoutMs); });
}

DAPI::EResult CardHandle::UpgradeFile(quint16 type, const QString &path, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::UpgradeFile(type, path, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteDeviceName(const QString &name, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteDeviceName(name, sync, timeoutMs); });
}

DAPI::EResult CardHandle::ReadDeviceIPInfo(bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadDeviceIPInfo(sync, timeoutMs); });
}

// A default record for a card out of reach, so the result of ReadDeviceIPInfo() is worth checking
// before its fields are shown.
VDL::SingleSenderIPInfo CardHandle::GetDeviceIPInfo() const
{
    return reach(VDL::SingleSenderIPInfo(), [&] { return DAPI::GetDeviceIPInfo(); });
}

// Does not touch the handle or the item: address() goes on giving the address the card is listed
// with, whatever is written here.
DAPI::EResult CardHandle::WriteDeviceIPInfo(const VDL::SingleSenderIPInfo &info, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteDeviceIPInfo(info, sync, timeoutMs); });
}

DAPI::EResult CardHandle::ReadHotspotInfo(bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadHotspotInfo(sync, timeoutMs); });
}

VDL::HotspotInfo CardHandle::GetHotspotInfo() const
{
    return reach(VDL::HotspotInfo(), [&] { return DAPI::GetHotspotInfo(); });
}

DAPI::EResult CardHandle::WriteHotspotInfo(const VDL::HotspotInfo &info, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteHotspotInfo(info, sync, timeoutMs); });
}

DAPI::EResult CardHandle::SendTimeToTriggerBrightnessCtrlStrategy(const QByteArray &bcdTime, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::SendTimeToTriggerBrightnessCtrlStrategy(bcdTime, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteAutoVideoSourceBrightnessCtrlStrategy(const QString &deviceName, const QByteArray &record, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteAutoVideoSourceBrightnessCtrlStrategy(deviceName, record, sync, timeoutMs); });
}

DAPI::EResult CardHandle::ReadAutoVideoSourceBrightnessCtrlStrategy(bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadAutoVideoSourceBrightnessCtrlStrategy(sync, timeoutMs); });
}

QList<VDL::tagAutoBrightnessStrategyInfo> CardHandle::GetAutoVideoSourceBrightnessCtrlStrategy() const
{
    return reach(QList<VDL::tagAutoBrightnessStrategyInfo>(), [&] { return DAPI::GetAutoVideoSourceBrightnessCtrlStrategy(); });
}

// An empty map means no strategies or a card out of reach; the two look the same to the caller.
QMap<QByteArray, QByteArray> CardHandle::GetItemAllStrategyTime() const
{
    return reach(QMap<QByteArray, QByteArray>(), [&] { return DAPI::GetItemAllStrategyTime(); });
}

DAPI::EResult CardHandle::DeleteAutoVideoSourceBrightnessCtrlStrategy(quint16 id, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::DeleteAutoVideoSourceBrightnessCtrlStrategy(id, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteSC10BitSource(quint8 on, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteSC10BitSource(on, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteSC24BitGammaSwitch(quint8 on, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteSC24BitGammaSwitch(on, sync, timeoutMs); });
}

QByteArray CardHandle::ReadSC24BitGammaSwitch(bool sync, int timeoutMs) const
{
    return reach(QByteArray(), [&] { return DAPI::ReadSC24BitGammaSwitch(sync, timeoutMs); });
}

quint8 CardHandle::GetSC24BitGammaSwitch() const
{
    return reach(quint8(0), [&] { return DAPI::GetSC24BitGammaSwitch(); });
}

// One port for each call. Going through several ports of a card that is not current is another
// case for an AddressedCard around the loop.
QList<VDL::RC::SRCMonitorInfo> CardHandle::ReadRCMonitorInfo(quint8 port, bool sync, int timeoutMs) const
{
    return reach(QList<VDL::RC::SRCMonitorInfo>(), [&] { return DAPI::ReadRCMonitorInfo(port, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteSCErrorBitRateStatisticalSwitch(quint8 value, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteSCErrorBitRateStatisticalSwitch(value, sync, timeoutMs); });
}

DAPI::EResult CardHandle::ReadMCUAppVersion(bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadMCUAppVersion(sync, timeoutMs); });
}

// An empty text when the card could not be addressed, like the other version getters below.
QString CardHandle::GetMCUAppVersion() const
{
    return reach(QString(), [&] { return DAPI::GetMCUAppVersion(); });
}

DAPI::EResult CardHandle::ReadMCUBootVersion(bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadMCUBootVersion(sync, timeoutMs); });
}

QString CardHandle::GetMCUBootVersion() const
{
    return reach(QString(), [&] { return DAPI::GetMCUBootVersion(); });
}

QByteArray CardHandle::ReadSCFPGAVersion(bool sync, int timeoutMs) const
{
    return reach(QByteArray(), [&] { return DAPI::ReadSCFPGAVersion(sync, timeoutMs); });
}

QString CardHandle::GetSCFPGAVersion() const
{
    return reach(QString(), [&] { return DAPI::GetSCFPGAVersion(); });
}

DAPI::EResult CardHandle::ReadAndroidVersion(bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadAndroidVersion(sync, timeoutMs); });
}

QString CardHandle::GetAndroidVersion() const
{
    return reach(QString(), [&] { return DAPI::GetAndroidVersion(); });
}

DAPI::EResult CardHandle::ReadHDMIVersion(bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadHDMIVersion(sync, timeoutMs); });
}

QString CardHandle::GetHDMIVersion() const
{
    return reach(QString(), [&] { return DAPI::GetHDMIVersion(); });
}

// Empty when the card is out of reach, so the bytes are not to be passed on to WriteModuleParam()
// without a look at their length.
QByteArray CardHandle::ReadModuleParam(quint8 port, quint8 card, bool sync, int timeoutMs) const
{
    return reach(QByteArray(), [&] { return DAPI::ReadModuleParam(port, card, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteModuleParam(quint8 port, quint8 card, const QByteArray &data, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteModuleParam(port, card, data, sync, timeoutMs); });
}

QByteArray CardHandle::ReadDriveICParam(quint8 port, quint8 card, bool sync, int timeoutMs) const
{
    return reach(QByteArray(), [&] { return DAPI::ReadDriveICParam(port, card, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteDriveICParam(quint8 port, quint8 card, const QByteArray &data, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteDriveICParam(port, card, data, sync, timeoutMs); });
}

QByteArray CardHandle::ReadDecodingICParam(quint8 port, quint8 card, bool sync, int timeoutMs) const
{
    return reach(QByteArray(), [&] { return DAPI::ReadDecodingICParam(port, card, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteDecodingICParam(quint8 port, quint8 card, const QByteArray &data, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteDecodingICParam(port, card, data, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteSaveRCParam(quint8 port, quint8 card, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteSaveRCParam(port, card, sync, timeoutMs); });
}

// save follows the timeout, as in WriteBrightness(); setArea() on the bus has it in front of sync.
DAPI::EResult CardHandle::WriteHDMIImageContrast(int contrast, bool sync, int timeoutMs, bool save) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteHDMIImageContrast(contrast, sync, timeoutMs, save); });
}

DAPI::EResult CardHandle::ReadHDMIImageContrast(bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadHDMIImageContrast(sync, timeoutMs); });
}

int CardHandle::GetHDMIImageContrast() const
{
    return reach(int(0), [&] { return DAPI::GetHDMIImageContrast(); });
}

DAPI::EResult CardHandle::WriteHDMIImageSaturation(int saturation, bool sync, int timeoutMs, bool save) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteHDMIImageSaturation(saturation, sync, timeoutMs, save); });
}

DAPI::EResult CardHandle::ReadHDMIImageSaturation(bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadHDMIImageSaturation(sync, timeoutMs); });
}

int CardHandle::GetHDMIImageSaturation() const
{
    return reach(int(0), [&] { return DAPI::GetHDMIImageSaturation(); });
}

DAPI::EResult CardHandle::WriteHDIMIAudioVolume(int volume, DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteHDIMIAudioVolume(volume, channel, sync, timeoutMs); });
}

DAPI::EResult CardHandle::ReadHDIMIAudioVolume(DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadHDIMIAudioVolume(channel, sync, timeoutMs); });
}

int CardHandle::GetHDIMIAudioVolume() const
{
    return reach(int(0), [&] { return DAPI::GetHDIMIAudioVolume(); });
}

DAPI::EResult CardHandle::WriteHDMIImageColorTtemperature(quint8 code, bool sync, int timeoutMs, bool save) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteHDMIImageColorTtemperature(code, sync, timeoutMs, save); });
}

DAPI::EResult CardHandle::ReadHDMIImageColorTtemperature(bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadHDMIImageColorTtemperature(sync, timeoutMs); });
}

quint8 CardHandle::GetHDMIImageColorTtemperature() const
{
    return reach(quint8(0), [&] { return DAPI::GetHDMIImageColorTtemperature(); });
}

DAPI::EResult CardHandle::WriteHDMIRGBGain(int red, int green, int blue, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteHDMIRGBGain(red, green, blue, sync, timeoutMs); });
}

DAPI::EResult CardHandle::ReadHDMIRGBGain(bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadHDMIRGBGain(sync, timeoutMs); });
}

// Check the size before taking red, green and blue by index: the list is empty for a card out of
// reach.
QList<int> CardHandle::GetHDMIRGBGain() const
{
    return reach(QList<int>(), [&] { return DAPI::GetHDMIRGBGain(); });
}

DAPI::EResult CardHandle::WriteHDMIInputSource(DAPI::UI::EInputSource source, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteHDMIInputSource(source, sync, timeoutMs); });
}

DAPI::EResult CardHandle::ReadHDMIInputSource(bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadHDMIInputSource(sync, timeoutMs); });
}

// A quint8, while WriteHDMIInputSource() takes an EInputSource, so one needs a cast to be compared
// with the other. Zero is returned for a card out of reach too.
quint8 CardHandle::GetHDMIInputSource() const
{
    return reach(quint8(0), [&] { return DAPI::GetHDMIInputSource(); });
}

DAPI::EResult CardHandle::ReadHDMIInputSignalInfo(bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadHDMIInputSignalInfo(sync, timeoutMs); });
}

QString CardHandle::GetHDMIInputSignalInfo() const
{
    return reach(QString(), [&] { return DAPI::GetHDMIInputSignalInfo(); });
}

DAPI::EResult CardHandle::ReadBrightnessRange(bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::ReadBrightnessRange(sync, timeoutMs); });
}

quint8 CardHandle::GetBrightnessRange() const
{
    return reach(quint8(0), [&] { return DAPI::GetBrightnessRange(); });
}

DAPI::EResult CardHandle::writeBrightnessRange(quint8 range, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::writeBrightnessRange(range, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteGaryDataSave(quint8 port, quint8 card, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteGaryDataSave(port, card, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteGaryDataErase(quint8 port, quint8 card, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteGaryDataErase(port, card, sync, timeoutMs); });
}

DAPI::EResult CardHandle::WriteGaryDataReload(quint8 port, quint8 card, bool sync, int timeoutMs) const
{
    return reach(DAPI::ER_NoDevice, [&] { return DAPI::WriteGaryDataReload(port, card, sync, timeoutMs); });
}

// Two answers: the return value tells whether the card was named and the bus call went through, ok
// is what the bus call fills in. When the card is not listed or cannot be named, ok keeps the
// caller's value, so it is to be set before the call and both are to be checked. The bus setters
// below work alike.
bool CardHandle::setBacklight(bool &ok, float backlight, bool sync, long long timeoutMs) const
{
    return reachOnBus([&](ControlAdapter &bus) { return bus.setBacklight(ok, backlight, sync, timeoutMs); });
}

bool CardHandle::setContrast(bool &ok, float ratio, bool sync, long long timeoutMs) const
{
    return reachOnBus([&](ControlAdapter &bus) { return bus.setContrast(ok, ratio, sync, timeoutMs); });
}

bool CardHandle::setColorTemp(bool &ok, const std::string &colortemp, bool sync, long long timeoutMs) const
{
    return reachOnBus([&](ControlAdapter &bus) { return bus.setColorTemp(ok, colortemp, sync, timeoutMs); });
}

bool CardHandle::setRgbGain(bool &ok, EnumRgbType type, float value, bool sync, long long timeoutMs) const
{
    return reachOnBus([&](ControlAdapter &bus) { return bus.setRgbGain(ok, type, value, sync, timeoutMs); });
}

// modes is left as it was when the bus call is not made, so the entries of an earlier call would
// still be in it.
bool CardHandle::allPipOptions(std::vector<PipModeEntity> &modes, bool sync, long long timeoutMs) const
{
    return reachOnBus([&](ControlAdapter &bus) { return bus.allPipOptions(modes, sync, timeoutMs); });
}

bool CardHandle::insertPipInfo(bool &stored, const PipModeEntity &mode, bool sync, long long timeoutMs) const
{
    return reachOnBus([&](ControlAdapter &bus) { return bus.insertPipInfo(stored, mode, sync, timeoutMs); });
}

bool CardHandle::deletePip(bool &deleted, int pipId, bool sync, long long timeoutMs) const
{
    return reachOnBus([&](ControlAdapter &bus) { return bus.deletePip(deleted, pipId, sync, timeoutMs); });
}

bool CardHandle::setCurPip(bool &set, int pipId, bool sync, long long timeoutMs) const
{
    return reachOnBus([&](ControlAdapter &bus) { return bus.setCurPip(set, pipId, sync, timeoutMs); });
}

// pipId changes by the bus call alone; after false it may be the number the caller passed in.
bool CardHandle::getCurPip(int &pipId, bool sync, long long timeoutMs) const
{
    return reachOnBus([&](ControlAdapter &bus) { return bus.getCurPip(pipId, sync, timeoutMs); });
}

// save stands before sync here, unlike in the library calls above, where it follows the timeout.
// Both are bool, so a mix-up is not reported by the compiler.
bool CardHandle::setArea(bool &set, const Resolution &area, bool save, bool sync, long long timeoutMs) const
{
    return reachOnBus([&](ControlAdapter &bus) { return bus.setArea(set, area, save, sync, timeoutMs); });
}

bool CardHandle::getArea(Resolution &area, bool sync, long long timeoutMs) const
{
    return reachOnBus([&](ControlAdapter &bus) { return bus.getArea(area, sync, timeoutMs); });
}

bool CardHandle::OnTest(bool sync, long long timeoutMs) const
{
    return reachOnBus([&](ControlAdapter &bus) { return bus.OnTest(sync, timeoutMs); });
}

// The way of the calls made on the card's own item. It neither locks the room nor changes the
// current card, and a card that is listed but not connected is served too, which reach() would
// refuse.
template <typename R, typename F>
R CardHandle::reachItem(R failed, F &&call) const
{
    // The item is looked up for each call: a card detection no longer lists gets nothing.
    VDL::SCItem::VDLSCItemManager *manager = itemManager();
    // The null id is caught here and not left to the manager. The pointer is used for this one
    // call and then dropped.
    VDL::SCItem::VDLAbstractSCItem *item = manager && !m_id.isNull() ? manager->getItemByInternalUuid(m_id) : nullptr;
    return item ? std::forward<F>(call)(*item) : failed;
}

// Gives the listed cards, connected or not. Making the handles also refreshes what lastKnown()
// remembers about these cards.
QList<CardHandle> CardHandle::detected()
{
    QList<CardHandle> cards;
    for (const VDL::SCItem::VDLAbstractSCItem *item : DAPI::GetAllItemList()) {
        if (item)
            cards.append(of(item));
    }
    return cards;
}

// Asks the item each time, whereas isBus() keeps the answer from when the handle was made. Zero
// when the card is not listed.
int CardHandle::cardClass() const
{
    return reachItem(0, [](Item &item) { return item.senderCardClass(); });
}

int CardHandle::status() const
{
    return reachItem(0, [](Item &item) { return item.senderCardStatus(); });
}

// The item's name as it is, empty when there is none; name() is the one that falls back to the
// address.
QString CardHandle::deviceName() const
{
    return reachItem(QString(), [](Item &item) { return item.deviceName(); });
}

QString CardHandle::modelName() const
{
    return reachItem(QString(), [](Item &item) { return item.modelName(); });
}

bool CardHandle::inInlineGroup() const
{
    return reachItem(false, [](Item &item) { return item.getInInlineGroup(); });
}

// A card that is not listed is passed over without notice. The lambda returns true merely because
// reachItem() needs a value to hand back, and that value is dropped.
void CardHandle::setInInlineGroup(bool inGroup) const
{
    reachItem(false, [&](Item &item) { item.setInInlineGroup(inGroup); return true; });
}

bool CardHandle::groupMainControl() const
{
    return reachItem(false, [](Item &item) { return item.getGroupMainControl(); });
}

void CardHandle::setGroupMainControl(bool mainControl) const
{
    reachItem(false, [&](Item &item) { item.setGroupMainControl(mainControl); return true; });
}

// Sets the brightness through the card's item, so the current card and its wiring are not
// disturbed; WriteBrightness() does it by switching cards. The item's answer is converted to
// EResult, the type reachItem() takes from the failure value.
DAPI::EResult CardHandle::setBrightness(int brightness, bool sync, int timeoutMs, bool save) const
{
    return reachItem(DAPI::ER_NoDevice,
                     [&](Item &item) { return DAPI::EResult(item.setBrightness(brightness, sync, timeoutMs, save)); });
}

// Not the bus call of the same name: that one begins with a bool reference and takes a float
// ratio. The arguments decide which way the call goes.
DAPI::EResult CardHandle::setContrast(quint8 contrast, bool sync, int timeoutMs, bool save) const
{
    return reachItem(DAPI::ER_NoDevice,
                     [&](Item &item) { return DAPI::EResult(item.setContrast(contrast, sync, timeoutMs, save)); });
}

DAPI::EResult CardHandle::setColourTemperature(quint8 code, bool sync, int timeoutMs, bool save) const
{
    return reachItem(DAPI::ER_NoDevice,
                     [&](Item &item) { return DAPI::EResult(item.setColourTemperature(code, sync, timeoutMs, save)); });
}

DAPI::EResult CardHandle::setRGBGain(int red, int green, int blue, bool sync, int timeoutMs) const
{
    return reachItem(DAPI::ER_NoDevice,
                     [&](Item &item) { return DAPI::EResult(item.setRGBGain(red, green, blue, sync, timeoutMs)); });
}

// The table itself comes from groupTable() afterwards. Each of the two looks the item up anew, so
// a card that goes in between gives an empty table even after a successful read.
DAPI::EResult CardHandle::readGroupTable(bool sync, int timeoutMs) const
{
    return reachItem(DAPI::ER_NoDevice, [&](Item &item) { return DAPI::EResult(item.readGroupTable(sync, timeoutMs)); });
}

QByteArray CardHandle::groupTable() const
{
    return reachItem(QByteArray(), [](Item &item) { return item.groupTable(); });
}

// As with the table, the result code comes from here and the bytes from groupInfo().
DAPI::EResult CardHandle::requestGroupInfo(const QByteArray &request, bool sync, int timeoutMs) const
{
    return reachItem(DAPI::ER_NoDevice,
                     [&](Item &item) { return DAPI::EResult(item.requestGroupInfo(request, sync, timeoutMs)); });
}

QByteArray CardHandle::groupInfo() const
{
    return reachItem(QByteArray(), [](Item &item) { return item.groupInfo(); });
}

DAPI::EResult CardHandle::writeGroup(const QByteArray &record, bool sync, int timeoutMs) const
{
    return reachItem(DAPI::ER_NoDevice, [&](Item &item) { return DAPI::EResult(item.writeGroup(record, sync, timeoutMs)); });
}

DAPI::EResult CardHandle::deleteGroup(const QByteArray &groupId, bool sync, int timeoutMs) const
{
    return reachItem(DAPI::ER_NoDevice,
                     [&](Item &item) { return DAPI::EResult(item.deleteGroup(groupId, sync, timeoutMs)); });
}

DAPI::EResult CardHandle::writeRegister(quint8 address, quint8 value, bool sync, int timeoutMs) const
{
    return reachItem(DAPI::ER_NoDevice,
                     [&](Item &item) { return DAPI::EResult(item.writeRegister(address, value, sync, timeoutMs)); });
}

// Returns the result code and not the value; the values are found in registerValues().
DAPI::EResult CardHandle::readRegister(quint8 address, bool sync, int timeoutMs) const
{
    return reachItem(DAPI::ER_NoDevice,
                     [&](Item &item) { return DAPI::EResult(item.readRegister(address, sync, timeoutMs)); });
}

// Hands over a copy of the map. value() gives 0 for an address that is not in it, so contains() is
// needed to tell a missing register from one that holds 0.
QMap<quint8, quint8> CardHandle::registerValues() const
{
    return reachItem(QMap<quint8, quint8>(), [](Item &item) { return item.registerValues(); });
}

// The lock covers the making of the addressing and is given back at the end of this constructor;
// the calls made during the stretch take it for themselves.
AddressedCard::AddressedCard(const CardHandle &card)
{
    QMutexLocker lock(&roomLock());
    m_addressing = std::make_unique<CardAddressing>(card);
}

AddressedCard::~AddressedCard()
{
    QMutexLocker lock(&roomLock());
    // Ended by hand while the lock is still held. Left to the member's own destruction it would
    // run after this body, when the lock has already been released.
    m_addressing.reset();
}

bool AddressedCard::addressed() const
{
    // The pointer is set by the constructor and the object can be neither copied nor moved, so
    // there is something to ask for as long as it lives.
    return m_addressing->addressed();
}

bool addressBusCardInUse()
{
    // True as well when the card in use is not a bus card, as nameOnBus() has nothing to do for
    // it.
    return CardHandle::inUse().nameOnBus();
}
