#pragma once

#include "ProxyFrame.h"

#include <boost/preprocessor/cat.hpp>
#include <boost/preprocessor/punctuation/comma_if.hpp>
#include <boost/preprocessor/punctuation/is_begin_parens.hpp>
#include <boost/preprocessor/seq/for_each_i.hpp>
#include <boost/preprocessor/stringize.hpp>
#include <boost/preprocessor/tuple/elem.hpp>

#include <sstream>

// Every bus service is one table of its operations, in declaration order:
//     OP(S, Result, name, Name, Check, Call, Arguments)
// and FERROLINK_DECLARE_SERVICE / FERROLINK_DEFINE_SERVICE turn it into the interface S (the pure
// virtual operations and nothing else) and the proxy S##Proxy over ProxyFrame:
//   - each operation, sending its arguments under their own names to "::S::name";
//   - is<Name>Alive() when Check is Alive (NoAlive: the service offers no check for it);
//   - isAllAlive(), asking the alive checks in table order and stopping at the first false;
//   - static asyncConvertMsg_<name>(stream, arguments...), writing into the stream the very body
//     the operation sends.
// Call is a ferrolink::proxy policy (Frame, Android, LongReply), or Own for an operation whose body
// the service writes by hand. Arguments is (void) or a sequence ((Type, name))((Type, name))...;
// a type must not contain a comma. S is the table macro's second parameter, passed on to every row.

#define FERROLINK_PROXY_WIRE(S, name) "::" #S "::" #name

#define FERROLINK_PROXY_ARG_TYPE(arg) BOOST_PP_TUPLE_ELEM(2, 0, arg)
#define FERROLINK_PROXY_ARG_NAME(arg) BOOST_PP_TUPLE_ELEM(2, 1, arg)

// One element of an argument sequence: (Type, name), or the void of an operation without arguments.
#define FERROLINK_PROXY_EACH_ARG(macro, i, arg)                                                    \
    BOOST_PP_CAT(FERROLINK_PROXY_ARG_, BOOST_PP_IS_BEGIN_PARENS(arg))(macro, i, arg)
#define FERROLINK_PROXY_ARG_0(macro, i, arg)
#define FERROLINK_PROXY_ARG_1(macro, i, arg) macro(i, arg)

#define FERROLINK_PROXY_PARAMETER(i, arg)                                                          \
    BOOST_PP_COMMA_IF(i) FERROLINK_PROXY_ARG_TYPE(arg) FERROLINK_PROXY_ARG_NAME(arg)
#define FERROLINK_PROXY_STREAM_PARAMETER(i, arg)                                                   \
    , FERROLINK_PROXY_ARG_TYPE(arg) FERROLINK_PROXY_ARG_NAME(arg)
#define FERROLINK_PROXY_MAP_ENTRY(i, arg)                                                          \
    {BOOST_PP_STRINGIZE(FERROLINK_PROXY_ARG_NAME(arg)),                                            \
     ::ferrolink::proxy::argument(FERROLINK_PROXY_ARG_NAME(arg))},

#define FERROLINK_PROXY_PARAMETER_STEP(r, data, i, arg)                                            \
    FERROLINK_PROXY_EACH_ARG(FERROLINK_PROXY_PARAMETER, i, arg)
#define FERROLINK_PROXY_STREAM_PARAMETER_STEP(r, data, i, arg)                                     \
    FERROLINK_PROXY_EACH_ARG(FERROLINK_PROXY_STREAM_PARAMETER, i, arg)
#define FERROLINK_PROXY_MAP_ENTRY_STEP(r, data, i, arg)                                            \
    FERROLINK_PROXY_EACH_ARG(FERROLINK_PROXY_MAP_ENTRY, i, arg)

// (Type name, ...), (std::stringstream &out, Type name, ...) and the request map of the arguments.
#define FERROLINK_PROXY_PARAMETERS(Arguments)                                                      \
    (BOOST_PP_SEQ_FOR_EACH_I(FERROLINK_PROXY_PARAMETER_STEP, ~, Arguments))
#define FERROLINK_PROXY_STREAM_PARAMETERS(Arguments)                                               \
    (std::stringstream & out BOOST_PP_SEQ_FOR_EACH_I(FERROLINK_PROXY_STREAM_PARAMETER_STEP, ~, Arguments))
#define FERROLINK_PROXY_ARGUMENTS(Arguments)                                                       \
    goodform::object { BOOST_PP_SEQ_FOR_EACH_I(FERROLINK_PROXY_MAP_ENTRY_STEP, ~, Arguments) }

// Declarations.
#define FERROLINK_SERVICE_OPERATION(S, Result, name, Name, Check, Call, Arguments)                 \
    virtual Result name FERROLINK_PROXY_PARAMETERS(Arguments) = 0;
#define FERROLINK_PROXY_OPERATION(S, Result, name, Name, Check, Call, Arguments)                   \
    Result name FERROLINK_PROXY_PARAMETERS(Arguments) override;
#define FERROLINK_PROXY_ALIVE_DECLARATION(S, Result, name, Name, Check, Call, Arguments)           \
    FERROLINK_PROXY_ALIVE_DECLARATION_##Check(Name)
#define FERROLINK_PROXY_ALIVE_DECLARATION_Alive(Name) bool is##Name##Alive() const;
#define FERROLINK_PROXY_ALIVE_DECLARATION_NoAlive(Name)
#define FERROLINK_PROXY_ENCODER_DECLARATION(S, Result, name, Name, Check, Call, Arguments)         \
    static void asyncConvertMsg_##name FERROLINK_PROXY_STREAM_PARAMETERS(Arguments);

#define FERROLINK_DECLARE_SERVICE(S, OPERATIONS)                                                   \
    class FERROLINK_EXPORT S                                                                       \
    {                                                                                              \
    public:                                                                                        \
        OPERATIONS(FERROLINK_SERVICE_OPERATION, S)                                                 \
    };                                                                                             \
    class FERROLINK_EXPORT S##Proxy : public S, public ProxyFrame                                  \
    {                                                                                              \
    public:                                                                                        \
        S##Proxy(Endpoint *channel = nullptr);                                                     \
        S##Proxy(const S##Proxy &other);                                                           \
        S##Proxy &operator=(const S##Proxy &other);                                                \
        OPERATIONS(FERROLINK_PROXY_OPERATION, S)                                                   \
        virtual ~S##Proxy();                                                                       \
        OPERATIONS(FERROLINK_PROXY_ALIVE_DECLARATION, S)                                           \
        bool isAllAlive() const;                                                                   \
        OPERATIONS(FERROLINK_PROXY_ENCODER_DECLARATION, S)                                         \
    };
#ifdef Q_MOC_RUN
// moc needs none of the services: expanding their tables took it most of a second for each file
// that includes the client.
#undef FERROLINK_DECLARE_SERVICE
#define FERROLINK_DECLARE_SERVICE(S, OPERATIONS)
#endif

// Definitions.
#define FERROLINK_PROXY_CALL(Policy, S, Result, name, Arguments)                                   \
    Result S##Proxy::name FERROLINK_PROXY_PARAMETERS(Arguments)                                    \
    {                                                                                              \
        return request<Result, ::ferrolink::proxy::Policy>(FERROLINK_PROXY_WIRE(S, name),          \
                                                           FERROLINK_PROXY_ARGUMENTS(Arguments));  \
    }
#define FERROLINK_PROXY_CALL_Frame(...) FERROLINK_PROXY_CALL(Frame, __VA_ARGS__)
#define FERROLINK_PROXY_CALL_Android(...) FERROLINK_PROXY_CALL(Android, __VA_ARGS__)
#define FERROLINK_PROXY_CALL_LongReply(...) FERROLINK_PROXY_CALL(LongReply, __VA_ARGS__)
#define FERROLINK_PROXY_CALL_Own(...)

#define FERROLINK_PROXY_ALIVE_Alive(S, name, Name)                                                 \
    bool S##Proxy::is##Name##Alive() const { return isAlive(FERROLINK_PROXY_WIRE(S, name)); }
#define FERROLINK_PROXY_ALIVE_NoAlive(S, name, Name)

#define FERROLINK_PROXY_DEFINITION(S, Result, name, Name, Check, Call, Arguments)                  \
    FERROLINK_PROXY_CALL_##Call(S, Result, name, Arguments)                                        \
    FERROLINK_PROXY_ALIVE_##Check(S, name, Name)                                                   \
    void S##Proxy::asyncConvertMsg_##name FERROLINK_PROXY_STREAM_PARAMETERS(Arguments)             \
    {                                                                                              \
        ProxyEncoders::writeArguments(out, FERROLINK_PROXY_ARGUMENTS(Arguments));                  \
    }

#define FERROLINK_PROXY_ALIVE_WIRE(S, Result, name, Name, Check, Call, Arguments)                  \
    FERROLINK_PROXY_ALIVE_WIRE_##Check(S, name)
#define FERROLINK_PROXY_ALIVE_WIRE_Alive(S, name) FERROLINK_PROXY_WIRE(S, name),
#define FERROLINK_PROXY_ALIVE_WIRE_NoAlive(S, name)

#define FERROLINK_DEFINE_SERVICE(S, OPERATIONS)                                                    \
    S##Proxy::S##Proxy(Endpoint *channel)                                                          \
        : ProxyFrame(channel)                                                                      \
    {                                                                                              \
    }                                                                                              \
    S##Proxy::S##Proxy(const S##Proxy &other) = default;                                           \
    S##Proxy &S##Proxy::operator=(const S##Proxy &other) = default;                                \
    S##Proxy::~S##Proxy() {}                                                                       \
    OPERATIONS(FERROLINK_PROXY_DEFINITION, S)                                                      \
    bool S##Proxy::isAllAlive() const { return areAllAlive({OPERATIONS(FERROLINK_PROXY_ALIVE_WIRE, S)}); }
