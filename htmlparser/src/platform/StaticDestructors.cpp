#include "platform/StaticDestructors.h"

#include <mutex>

#include "platform/Vector.h"

namespace {
struct Registration {
    void* object;
    StaticDestroyFunction destroy;
};

// Made when the library is loaded; outlives every library cycle.
std::mutex& registryMutex() {
    static std::mutex mutex;
    return mutex;
}
Vector<Registration>& registry() {
    static Vector<Registration> registrations;
    return registrations;
}
}  // namespace

int registerStaticDestructor(void* object, StaticDestroyFunction destroy) {
    std::lock_guard<std::mutex> lock(registryMutex());
    registry().append(Registration{object, destroy});
    return 0;
}

void runStaticDestructors() {
    Vector<Registration>& registrations = registry();
    // A destroy function may register again; those run in the same pass.
    while (!registrations.isEmpty()) {
        Registration last = registrations.last();
        registrations.removeLast();
        last.destroy(last.object);
    }
}
