/*
 * Wraps a re-entrant lock so that failure is reported, not thrown: a failed allocation leaves a
 * null pointer at either of two levels, and Lock then returns false. Unlock may follow only a
 * successful Lock, as false means that nothing was entered.
 */
#include "sync/critical_section.h"

#include <new>
#include <system_error>

namespace UTIL {

CCriticalSectionImp::CCriticalSectionImp() : section_(new (std::nothrow) OS::CriticalSection) {}

CCriticalSectionImp::~CCriticalSectionImp() {
    delete section_;
    section_ = nullptr;
}

bool CCriticalSectionImp::Enter() {
    if (!section_)
        return false;
    try {
        section_->enter();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

void CCriticalSectionImp::Leave() {
    if (section_)
        section_->leave();
}

CCriticalSection::CCriticalSection() : imp_(new (std::nothrow) CCriticalSectionImp) {}

CCriticalSection::~CCriticalSection() {
    delete imp_;
    imp_ = nullptr;
}

bool CCriticalSection::Lock() { return imp_ ? imp_->Enter() : false; }

void CCriticalSection::Unlock() {
    if (imp_)
        imp_->Leave();
}

}  // namespace UTIL
