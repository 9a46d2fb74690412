#include "events/host_call_guard.h"

#include "events/host_events.h"

namespace kova {

void hostCallbackThrew() {
    thread_local bool handling = false;  // the log callback itself may be the one that throws
    if (handling)
        return;
    handling = true;
    KOVA_LOG(3, "V8ProxySA") << "unexpected exception caught in script->Run()!\n";
    handling = false;
}

}  // namespace kova
