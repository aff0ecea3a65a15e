#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

// Everything the device's broker and relay expect on the wire: Majordomo version tags, command
// bytes, the four device ports and the in-process command texts of the subscription node.
namespace Zbus {

// Majordomo 0.1 version tags (six bytes, no terminator on the wire).
constexpr std::string_view kClientHeader = "MDPC01";
constexpr std::string_view kWorkerHeader = "MDPW01";

// Single-byte command frames of the worker side.
enum class WorkerCommand : unsigned char {
    Ready = 0x01,
    Request = 0x02,
    Reply = 0x03,
    Heartbeat = 0x04,
    Disconnect = 0x05,
};

// The broker's management service; its body is the wire name of the service to test.
constexpr std::string_view kManagementService = "mmi.service";
constexpr std::string_view kServiceAliveReply = "200";

// Ports of the device address (text everywhere in the transport).
constexpr std::string_view kDevicePublicationPort = "4500"; // device publishes, the node subscribes
constexpr std::string_view kFrontendPort = "4501";          // the program publishes
constexpr std::string_view kBrokerClientPort = "4502";      // Majordomo client requests
constexpr std::string_view kBrokerWorkerPort = "4503";      // Majordomo workers offered by the program

// Device address used until the caller names one: this computer, so nothing goes out on the
// network before the program has chosen a device.
constexpr std::string_view kDefaultDeviceAddress = "127.0.0.1";
constexpr std::string_view kDefaultFrontendAddress = "127.0.0.1";

// The largest upgrade chunk one data-transfer request carries, and the largest message a device
// takes: such a chunk with room for the rest of its record.
constexpr std::int64_t kMaxChunkBytes = std::int64_t(64) << 20;
constexpr std::int64_t kMaxMessageBytes = kMaxChunkBytes + (std::int64_t(1) << 20);

// Client request.
constexpr std::chrono::milliseconds kRequestReceiveTimeout{5000};
constexpr std::chrono::milliseconds kSlowCallThreshold{1000};

// Worker.
constexpr std::chrono::milliseconds kWorkerPollInterval{500};
constexpr std::chrono::milliseconds kHeartbeatInterval{500};
constexpr std::chrono::milliseconds kBrokerLiveness{2000};

// How long after linking to a device a publication still waits for the device's subscription, and
// the steps in which it looks again (and whether its call was given up meanwhile). A device that has
// not subscribed by then is not listening: later publications go without waiting.
constexpr std::chrono::milliseconds kSubscriberWait{5000};
constexpr std::chrono::milliseconds kSubscriberWaitStep{50};

// Heartbeats of the publish/subscribe connections.
constexpr std::chrono::milliseconds kPubSubHeartbeatInterval{2000};
constexpr std::chrono::milliseconds kPubSubHeartbeatTimeout{5000};
constexpr std::chrono::milliseconds kPubSubHeartbeatTtl{10000};

// Connection attempts of the publish/subscribe links while nothing answers at the address: the
// first retry after kPubSubReconnectInterval, each later one after twice the wait before, up to
// kPubSubReconnectIntervalMax. An absent device then costs about one attempt a second, and a
// device that comes up is found within about a second.
constexpr std::chrono::milliseconds kPubSubReconnectInterval{100};
constexpr std::chrono::milliseconds kPubSubReconnectIntervalMax{1000};

// Command channel of the subscription node (request frame 1, then the topic).
constexpr std::string_view kCreateSubscribe = "create_subscribe";
constexpr std::string_view kRemoveSubscribe = "remove_subscribe";
constexpr std::string_view kExitCommand = "exit";
constexpr std::string_view kSetAddressCommand = "set_address";
constexpr std::string_view kCommandOk = "ok";

constexpr std::string_view kEmptyNameText = "zmq name is empty!";

} // namespace Zbus
