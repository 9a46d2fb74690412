// Re-entrant locks: a lock object with a separate implementation, and a guard for singletons.
#pragma once

#include "os/critical_section.h"

namespace UTIL {

class CCriticalSectionImp {
public:
    CCriticalSectionImp();
    virtual ~CCriticalSectionImp();
    CCriticalSectionImp(const CCriticalSectionImp&) = delete;
    CCriticalSectionImp& operator=(const CCriticalSectionImp&) = delete;

    virtual bool IsValid() const { return section_ != nullptr; }
    // False without a section or when entering it failed.
    virtual bool Enter();
    virtual void Leave();

private:
    OS::CriticalSection* section_;
};

class CCriticalSection {
public:
    CCriticalSection();
    virtual ~CCriticalSection();
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    // False without an implementation; the owning thread may lock again.
    virtual bool Lock();
    virtual void Unlock();

private:
    CCriticalSectionImp* imp_;
};

class CNonCopyable {
public:
    CNonCopyable() = default;
    virtual ~CNonCopyable() = default;
    CNonCopyable(const CNonCopyable&) = delete;
    CNonCopyable& operator=(const CNonCopyable&) = delete;
};

// Guards a process-wide object; lock it with std::lock_guard.
class CSingletonLocker : public CNonCopyable {
public:
    void lock() { section_.enter(); }
    void unlock() { section_.leave(); }

private:
    OS::CriticalSection section_;
};

}  // namespace UTIL
