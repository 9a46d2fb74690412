// The reply pipe that the program serves for the length of one exchange.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "os/deadline.h"
#include "os/named_pipe.h"

class CPipeServer {
public:
    static constexpr uint32_t kMaxInstances = 255;
    static constexpr uint32_t kDefaultReceiveWaitMs = 30000;

    CPipeServer();
    ~CPipeServer();
    CPipeServer(const CPipeServer&) = delete;
    CPipeServer& operator=(const CPipeServer&) = delete;

    // One instance, waiting also on the given event or on an event of its own. A pipe that exists
    // already is tried again a few times, within the deadline.
    bool InitialLocalEvent(const char16_t* name, const OS::Deadline& deadline, OS::PipeEvent* extra = nullptr);
    bool Initial(uint32_t count, const char16_t* name, OS::PipeEvent* extra, const OS::Deadline& deadline);
    // Drops instance index's client and waits for the next one.
    bool Disconnect(uint32_t index);
    // Reads the next piece of a client's message into buffer (*size: in its capacity, out the
    // bytes read). False when a client has closed its end (*pid then holds its process id), when
    // the extra event is set, and when nothing came within the receive wait (TimedOut()).
    bool Recv(void* buffer, uint32_t* size, uint32_t* pid = nullptr);
    void Close();

    void SetReceiveWait(uint32_t milliseconds) { receiveWaitMs = milliseconds; }
    // Of a client's message longer than maxBytes only its first maxBytes are taken in, the rest is
    // dropped: a reader with a bound learns that the message passes it without holding all of it.
    void SetMessageBound(size_t maxBytes) { messageBound = maxBytes; }
    bool TimedOut() const { return timedOut; }

private:
    struct Instance {
        OS::PipeServerInstance pipe;
        uint32_t state = 0;    // 1: connected and ready to read, 0: waiting for a client
        uint32_t pending = 0;  // 1: a connect is under way
    };

    bool ConnectToNewClient(Instance& instance);
    bool CreateInstance(Instance& instance, const OS::Deadline& deadline);
    bool NoteTimeOut();
    bool ReadFrom(uint32_t index, void* buffer, uint32_t* size, uint32_t* pid, uint32_t waitMs);

    std::vector<std::unique_ptr<Instance>> instances;
    std::u16string pipePath;
    OS::PipeEvent* extraEvent = nullptr;
    std::unique_ptr<OS::PipeEvent> ownEvent;
    uint32_t receiveWaitMs = kDefaultReceiveWaitMs;
    size_t messageBound = SIZE_MAX;
    bool timedOut = false;
};
