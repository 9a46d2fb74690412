#include "platform/timers/SharedTimer.h"

namespace WebCore {

MainThreadSharedTimer& MainThreadSharedTimer::instance() {
    // Made on first use and never freed: timers may outlive every teardown.
    static MainThreadSharedTimer* timer = new MainThreadSharedTimer;
    return *timer;
}

}  // namespace WebCore
