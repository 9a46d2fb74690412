// The platform timer through which the earliest DOM-side timer would be called back.
#pragma once

namespace WebCore {

class SharedTimer {
public:
    virtual ~SharedTimer() = default;
    virtual void setFiredFunction(void (*function)()) = 0;
    // Seconds since 1970-01-01 UTC.
    virtual void setFireTime(double fireTime) = 0;
    virtual void stop() = 0;
};

// The main thread's shared timer. This library runs no platform event loop, so it never
// calls back and DOM-side timers never fire by themselves.
class MainThreadSharedTimer final : public SharedTimer {
public:
    static MainThreadSharedTimer& instance();

    void setFiredFunction(void (*)()) override {}
    void setFireTime(double) override {}
    void stop() override {}
};

}  // namespace WebCore
