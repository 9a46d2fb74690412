// The function templates V8GetFucntionTemplate made for the host in the current isolate, known by
// the slot address the host keeps, and whether each has made a function: the engine takes no more
// configuration of a template after that. A slot of an earlier isolate is not known.
#pragma once

namespace kova {

class HostTemplates {
public:
    enum class State { kUnknown, kConfigurable, kInstantiated };

    static void add(const void* slot);
    static State state(const void* slot);
    static void markInstantiated(const void* slot);
};

}  // namespace kova
