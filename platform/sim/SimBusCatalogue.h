#pragma once

#include "SimBusServices.h"

#include <zmq/ZbusTypes.h>

#include <QString>

#include <string>
#include <vector>

// The service catalogue of a bus device: one handler per row of every service table, generated
// from the same rows the proxies are made of, so it reads each argument under its wire key and kind
// and writes the result under "_return_" in the kind the proxy reads (enums by wire name, records by
// their own form, floats as float 32, bools as true or false). Besides the rows' own wire names it
// answers the module's "ANDROID" names and the data transfer under each program's prefix.
class SimBusCatalogue
{
public:
    struct Answer
    {
        ZbusBytes body;
        QString problem; // not empty: the body could not be read and the answer is the empty map
    };

    explicit SimBusCatalogue(SimBusContext &context);

    // Whether the catalogue answers this wire name; with a prefix, every row under it too.
    static bool serves(const std::string &wireName, const std::string &cataloguePrefix = {});
    // The wire names of all rows, in table order.
    static std::vector<std::string> rowNames();
    // The prefixes under which the data transfer is answered.
    static const std::vector<std::string> &transferPrefixes();

    // Runs the handler of a name the catalogue serves. Requests are outside input: a body that is
    // not a map of the arguments' kinds is answered with the empty map and the problem.
    Answer call(const std::string &wireName, const ZbusBytes &body);

private:
    SimBusServices m_services;
    std::string m_prefix;
};
