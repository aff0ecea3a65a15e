/*
 * Turns a wire name and a MessagePack body into a call on one of the device's services, and the
 * result back into MessagePack. The macros expand the operation tables into pairs of wire name and
 * handler; on first use these become a lookup map, which also takes in the "ANDROID" aliases and
 * the prefixed transfer names. Both the static question whether a name is served and the call
 * itself go through the same lookup, differing only in where the prefix comes from. Exceptions
 * from decoding, argument reading or the service end in the call, which then answers with the
 * empty map and the error text.
 */
#include "SimBusCatalogue.h"

#include <ProxyFrame.h>

#include <goodform/msgpack.h>

#include <boost/preprocessor/punctuation/comma_if.hpp>
#include <boost/preprocessor/seq/for_each_i.hpp>
#include <boost/preprocessor/stringize.hpp>

#include <map>
#include <stdexcept>
#include <type_traits>

namespace {

using Handler = ZbusBytes (*)(SimBusServices &, goodform::sub_form);

// The type of a registration the programs send as an 8-bit number (the way the PC's upgrade manager
// reads it); the record's own name form is read too.
UpgradeVersionEntity readRegistration(goodform::sub_form info)
{
    UpgradeVersionEntity version;
    const goodform::sub_form type = info["type"];
    // The number is tried first. When the type is neither a number nor a non-empty name, both
    // branches are skipped and the entity keeps the type it was constructed with.
    if (const auto number = type.int32()) {
        if (ferrolink::enumToString(EnumUpgradeType(*number)).empty())
            throw std::runtime_error("upgrade type outside its table");
        version.setType(EnumUpgradeType(*number));
    } else if (const auto name = type.string(); name && !name->empty()) {
        version.setType(ferrolink::enumFromString<EnumUpgradeType>(*name));
    }
    // A key that is missing or holds no string gives empty text, so an incomplete registration is
    // still accepted.
    const auto text = [&info](const char *key) { return info[key].string().value_or(std::string()); };
    version.setOtaKey(text("otaKey"));
    version.setVersionName(text("versionName"));
    version.setVersionCode(text("versionCode"));
    version.setPlatform(text("platform"));
    version.setProgramName(text("programName"));
    return version;
}

// One argument read as the proxies read a result of its kind; an enum name outside its table (the
// empty one included) throws, which makes the body malformed.
template<class T>
T readArgument(goodform::sub_form value)
{
    // A char travels as a number: a missing one reads as 0, and a larger one keeps its low byte,
    // so 300 becomes 44.
    if constexpr (std::is_same_v<T, char>)
        return char(value.int32().value_or(0));
    else if constexpr (std::is_same_v<T, UpgradeVersionEntity>)
        return readRegistration(value);
    else
        return ferrolink::proxy::readResult<T>(value);
}

// Operations without a result need their own branch, because a void call cannot initialise a
// variable; their reply is the empty map.
template<class R, class F>
ZbusBytes answer(F &&call)
{
    ZbusBytes reply;
    if constexpr (std::is_void_v<R>) {
        call();
        goodform::write(reply, goodform::object());
    } else {
        const R result = call();
        goodform::write(reply, goodform::object{{std::string(ferrolink::proxy::kResultKey), ferrolink::proxy::argument(result)}});
    }
    return reply;
}

// The comma goes before each argument but the first (index 0). The reads become arguments of one
// C++ call, so their order is unspecified, and so is which of two bad arguments is reported.
#define SIMBUS_ARGUMENT(i, arg)                                                                    \
    BOOST_PP_COMMA_IF(i)                                                                           \
    readArgument<FERROLINK_PROXY_ARG_TYPE(arg)>(request[BOOST_PP_STRINGIZE(FERROLINK_PROXY_ARG_NAME(arg))])
#define SIMBUS_ARGUMENT_STEP(r, data, i, arg) FERROLINK_PROXY_EACH_ARG(SIMBUS_ARGUMENT, i, arg)

// The lambda must capture nothing, or it would no longer convert to the plain function pointer
// Handler. The comma at the end lets the rows follow one another in the table's initialiser list.
#define SIMBUS_ROW(S, Result, name, Name, Check, Call, Arguments)                                  \
    {FERROLINK_PROXY_WIRE(S, name),                                                                \
     [](SimBusServices &services, [[maybe_unused]] goodform::sub_form request) -> ZbusBytes {      \
         return answer<Result>(                                                                    \
             [&] { return services.get<S>().name(BOOST_PP_SEQ_FOR_EACH_I(SIMBUS_ARGUMENT_STEP, ~, Arguments)); }); \
     }},
#define SIMBUS_SERVICE_ROWS(S) FERROLINK_##S##_OPERATIONS(SIMBUS_ROW, S)

// Names answered besides a row's own: the module's operations under "ANDROID".
#define SIMBUS_ALIAS(S, Result, name, Name, Check, Call, Arguments) SIMBUS_ALIAS_##Call(S, name)
// The row's Call word picks one of these macros by token pasting. A new Call word needs its own
// line here, even an empty one, or the alias list does not compile.
#define SIMBUS_ALIAS_Android(S, name) {"ANDROID" FERROLINK_PROXY_WIRE(S, name), FERROLINK_PROXY_WIRE(S, name)},
#define SIMBUS_ALIAS_Frame(S, name)
#define SIMBUS_ALIAS_LongReply(S, name)
#define SIMBUS_ALIAS_Own(S, name)
#define SIMBUS_ALIAS_Partial(S, name)
#define SIMBUS_SERVICE_ALIASES(S) FERROLINK_##S##_OPERATIONS(SIMBUS_ALIAS, S)

const std::vector<std::pair<std::string, Handler>> &rows()
{
    static const std::vector<std::pair<std::string, Handler>> table{SIMBUS_SERVICES(SIMBUS_SERVICE_ROWS)};
    return table;
}

// Every name the catalogue answers without a prefix of the device's choosing.
const std::map<std::string, Handler, std::less<>> &handlers()
{
    static const std::map<std::string, Handler, std::less<>> table = [] {
        std::map<std::string, Handler, std::less<>> names(rows().cbegin(), rows().cend());
        const std::vector<std::pair<std::string, std::string>> aliases{SIMBUS_SERVICES(SIMBUS_SERVICE_ALIASES)};
        // The emplace leaves an existing name alone, so a row's own wire name wins over an equal
        // alias.
        for (const auto &[alias, target] : aliases)
            names.emplace(alias, names.at(target));
        const std::string transfer = FERROLINK_PROXY_WIRE(IUpgradeWorker, dataTransfer);
        for (const std::string &prefix : SimBusCatalogue::transferPrefixes())
            names.emplace(prefix + transfer, names.at(transfer));
        return names;
    }();
    return table;
}

// The exact name goes first, so the device's prefix cannot hide a name of the catalogue. The
// prefix is then stripped once, and what remains may be an alias as well as a row's name.
Handler lookup(const std::string &wireName, const std::string &prefix)
{
    const auto &table = handlers();
    if (const auto found = table.find(wireName); found != table.end())
        return found->second;
    // The name must be longer than the prefix, so the bare prefix is never looked up as an empty
    // name.
    if (!prefix.empty() && wireName.size() > prefix.size() && wireName.compare(0, prefix.size(), prefix) == 0) {
        if (const auto found = table.find(std::string_view(wireName).substr(prefix.size())); found != table.end())
            return found->second;
    }
    return nullptr;
}

} // namespace

SimBusCatalogue::SimBusCatalogue(SimBusContext &context)
    : m_services(context)
    , m_prefix(context.options().cataloguePrefix)
{
}

// Knows nothing of a particular device's options: without the prefix argument, names under a
// device's own prefix count as not served.
bool SimBusCatalogue::serves(const std::string &wireName, const std::string &cataloguePrefix)
{
    return lookup(wireName, cataloguePrefix) != nullptr;
}

std::vector<std::string> SimBusCatalogue::rowNames()
{
    std::vector<std::string> names;
    for (const auto &row : rows())
        names.push_back(row.first);
    return names;
}

const std::vector<std::string> &SimBusCatalogue::transferPrefixes()
{
    static const std::vector<std::string> prefixes{"FIRMWARE",         "FPGA_SEND_CARD",   "FPGA_RECEIVE_CARD",
                                                   "APP",              "MCU_RECEIVE_CARD", "AndroidFirmware"};
    return prefixes;
}

SimBusCatalogue::Answer SimBusCatalogue::call(const std::string &wireName, const ZbusBytes &body)
{
    Answer answer;
    const Handler handler = lookup(wireName, m_prefix);
    try {
        // Decoding comes before the check for a handler, so an unreadable body is reported as such
        // even when the name is unknown too.
        const goodform::form request = goodform::decode(body);
        if (!handler)
            throw std::runtime_error("no such service");
        if (!request.root().is_map())
            throw std::runtime_error("the body is not a map of arguments");
        // The handler reads its arguments before the service method starts, so a bad argument ends
        // the call before the operation has changed anything.
        answer.body = handler(m_services, request.root());
        return answer;
    } catch (const std::exception &error) {
        answer.problem = QString::fromUtf8(error.what());
    }
    answer.body.clear();
    goodform::write(answer.body, goodform::object());
    return answer;
}
