/*
 * Builds the device side of the bus from one macro list. SIMBUS_SERVICES is expanded three times:
 * to declare a SimBusService<S> class per interface, to give SimBusServices a member of that
 * class, and to define the get<S>() that returns it. The services of one SimBusServices share one
 * SimBusContext by reference, so the context must outlive them. The SimBusAccess helpers reach the
 * card through context.read or context.write and, where a key is involved, through
 * SimBusState::get and set.
 */
#pragma once

#include "SimBusContext.h"
#include "SimBusState.h"
#include "SimBusTransfer.h"

#include <IAudioService.h>
#include <IBacklightService.h>
#include <IBaseControlSystem.h>
#include <IBlackScreenService.h>
#include <IBypassService.h>
#include <IChannelAliasService.h>
#include <IChannelService.h>
#include <IColortempService.h>
#include <IConnectionService.h>
#include <IConstrastService.h>
#include <IControlSystemBusiness.h>
#include <IDisplayAreaService.h>
#include <IEndPointService.h>
#include <IGammaService.h>
#include <ILockScreenService.h>
#include <ILowDelayService.h>
#include <IMaintainConditionConfig.h>
#include <IMaintainTimeConfig.h>
#include <IMaintaince.h>
#include <IModuleInfo.h>
#include <INetService.h>
#include <IOverclockingService.h>
#include <IPipService.h>
#include <IPowerService.h>
#include <IRatioService.h>
#include <IResolutionService.h>
#include <ISaturationService.h>
#include <IScenarioService.h>
#include <ISystemService.h>
#include <ITestModeService.h>
#include <IUpgradeManager.h>
#include <IUpgradeWorker.h>
#include <IVolumeService.h>
#include <IWindowService.h>

#include <utility>


// The services a bus device offers: every service table of the bus library, in one list.
#define SIMBUS_SERVICES(X)                                                                         \
    X(IAudioService)                                                                               \
    X(IBacklightService)                                                                           \
    X(IBaseControlSystem)                                                                          \
    X(IBlackScreenService)                                                                         \
    X(IBypassService)                                                                              \
    X(IChannelAliasService)                                                                        \
    X(IChannelService)                                                                             \
    X(IColortempService)                                                                           \
    X(IConnectionService)                                                                          \
    X(IConstrastService)                                                                           \
    X(IControlSystemBusiness)                                                                      \
    X(IDisplayAreaService)                                                                         \
    X(IEndPointService)                                                                            \
    X(IGammaService)                                                                               \
    X(ILockScreenService)                                                                          \
    X(ILowDelayService)                                                                            \
    X(IMaintainConditionConfig)                                                                    \
    X(IMaintainTimeConfig)                                                                         \
    X(IMaintaince)                                                                                 \
    X(IModuleInfo)                                                                                 \
    X(INetService)                                                                                 \
    X(IOverclockingService)                                                                        \
    X(IPipService)                                                                                 \
    X(IPowerService)                                                                               \
    X(IRatioService)                                                                               \
    X(IResolutionService)                                                                          \
    X(ISaturationService)                                                                          \
    X(IScenarioService)                                                                            \
    X(ISystemService)                                                                              \
    X(ITestModeService)                                                                            \
    X(IUpgradeManager)                                                                             \
    X(IUpgradeWorker)                                                                              \
    X(IVolumeService)                                                                              \
    X(IWindowService)

// The device's side of service S: every operation of S's table, declared here from the table
// itself and defined by hand in the SimBus<area>.cpp files. An operation left undefined fails the
// link, so no row of a table goes unanswered.
template<class S>
class SimBusService;

// What a service keeps besides its context: nothing, but for the data transfer.
template<class S>
struct SimBusServiceState
{
    // Takes the context without using it, so that the generated constructors can write
    // m_state(context) alike for plain and stateful services.
    explicit SimBusServiceState(SimBusContext &) {}
};

// Has to stand before the SIMBUS_DECLARE_SERVICE expansion: SimBusService<IUpgradeWorker> holds
// this state by value, which would instantiate the primary template there, and specializing it
// after that is ill-formed.
template<>
struct SimBusServiceState<IUpgradeWorker>
{
    explicit SimBusServiceState(SimBusContext &context)
        : transfers(context)
    {
    }
    // Lives as long as the service, so what it keeps carries over from one operation call to the
    // next.
    SimBusTransfers transfers;
};

// Turns one table row into a member declaration. Result, name and Arguments are the columns used;
// the others are accepted because the table passes them. The override makes the compiler reject a
// row that matches no virtual function of S.
#define SIMBUS_SERVICE_OPERATION(S, Result, name, Name, Check, Call, Arguments)                    \
    Result name FERROLINK_PROXY_PARAMETERS(Arguments) override;

// For IAudioService this takes the operations from FERROLINK_IAudioService_OPERATIONS, so a macro
// of exactly that name must exist for a listed interface. Because these classes are full
// specializations, their member functions are defined without a template<> prefix.
#define SIMBUS_DECLARE_SERVICE(S)                                                                  \
    template<>                                                                                     \
    class SimBusService<S> final : public S                                                        \
    {                                                                                              \
    public:                                                                                        \
        explicit SimBusService(SimBusContext &context)                                             \
            : m_context(context)                                                                   \
            , m_state(context)                                                                     \
        {                                                                                          \
        }                                                                                          \
        FERROLINK_##S##_OPERATIONS(SIMBUS_SERVICE_OPERATION, S)                                    \
    private:                                                                                       \
        [[maybe_unused]] SimBusContext &m_context;                                                 \
        [[maybe_unused]] SimBusServiceState<S> m_state;                                            \
    };
SIMBUS_SERVICES(SIMBUS_DECLARE_SERVICE)
#undef SIMBUS_DECLARE_SERVICE

// One instance of every service over one context.
class SimBusServices
{
public:
    explicit SimBusServices(SimBusContext &context)
        : m_context(context)
    {
    }

    // Has no general body; the specializations after the class supply one per listed service. The
    // reference points into this object and is valid as long as the object is.
    template<class S>
    SimBusService<S> &get();

private:
    // Must stay the first data member. Members are initialised in declaration order and the
    // service members below are built from m_context, which would still be unbound if it came
    // after them.
    SimBusContext &m_context;
#define SIMBUS_SERVICE_MEMBER(S) SimBusService<S> m_##S{m_context};
    SIMBUS_SERVICES(SIMBUS_SERVICE_MEMBER)
#undef SIMBUS_SERVICE_MEMBER
};

// A full specialization is an ordinary function, so it needs inline: without it, two .cpp files
// including this header would both define it and the link would fail.
#define SIMBUS_SERVICE_GET(S)                                                                      \
    template<>                                                                                     \
    inline SimBusService<S> &SimBusServices::get<S>()                                              \
    {                                                                                              \
        return m_##S;                                                                              \
    }
SIMBUS_SERVICES(SIMBUS_SERVICE_GET)
#undef SIMBUS_SERVICE_GET

// Reading and storing one key of the card's bus part from a service.
namespace SimBusAccess {

// Returns a copy, so altering the result leaves the card as it was; store() or change() writes a
// value back.
template<class Key>
typename Key::type value(const SimBusContext &context)
{
    return context.read<typename Key::type>([](const SimSenderCard &card) { return SimBusState::get<Key>(card); });
}

// False when the card is not on the wall.
template<class Key>
bool store(SimBusContext &context, const typename Key::type &value)
{
    return context.write<bool>(
        [&value](SimSenderCard &card) {
            SimBusState::set<Key>(card, value);
            return true;
        },
        false);
}

// Runs change(SimSenderCard &) on the card; false when the card is not on the wall.
template<class F>
bool onCard(SimBusContext &context, F &&change)
{
    // The callback works on the card itself, not on a copy, so what it has altered stays altered,
    // and its return value is ignored. A change that may be refused belongs in storeIf() or
    // change().
    return context.write<bool>(
        [&change](SimSenderCard &card) {
            change(card);
            return true;
        },
        false);
}

// Stores the value when allowed(const SimSenderCard &) holds.
template<class Key, class Allowed>
bool storeIf(SimBusContext &context, const typename Key::type &value, Allowed &&allowed)
{
    // Test and store run inside one write call on the same card, so the decision rests on the
    // state that is then changed. False means a refused value or an absent card; the caller can't
    // tell which.
    return context.write<bool>(
        [&](SimSenderCard &card) {
            // The const view holds the test to reading: a callback that takes a mutable
            // SimSenderCard & does not compile here.
            if (!allowed(std::as_const(card)))
                return false;
            SimBusState::set<Key>(card, value);
            return true;
        },
        false);
}

// Stores the value under `name` in the map that Key holds, when allowed(const SimSenderCard &) holds.
template<class Key, class Allowed>
bool storeEntry(SimBusContext &context, const std::string &name, const typename Key::type::mapped_type &value,
                Allowed &&allowed)
{
    return context.write<bool>(
        [&](SimSenderCard &card) {
            if (!allowed(std::as_const(card)))
                return false;
            // The map is read and written back whole, defaults included. Storing gamma "2.8" on a
            // card without a "gammas" key therefore saves four entries: the default "2.2", "2.4"
            // and "2.6" and the new one.
            typename Key::type map = SimBusState::get<Key>(card);
            map[name] = value;
            SimBusState::set<Key>(card, map);
            return true;
        },
        false);
}

// Changes the key's value in place: change(value&) returns whether to keep the change.
template<class Key, class F>
bool change(SimBusContext &context, F &&change)
{
    return context.write<bool>(
        [&change](SimSenderCard &card) {
            // The callback gets a decoded copy. It may alter the value and still return false; the
            // copy is then dropped and the card keeps its old value.
            typename Key::type value = SimBusState::get<Key>(card);
            // This calls the parameter, which hides the function template of the same name.
            if (!change(value))
                return false;
            SimBusState::set<Key>(card, value);
            return true;
        },
        false);
}

} // namespace SimBusAccess
