/*
 * Keeps one program-wide test in an atomic pointer; requested() answers false while none is
 * installed.
 */
#include "platform/WorkInterruption.h"

#include <atomic>

namespace {
std::atomic<WorkInterruption::Test> installed{nullptr};
}  // namespace

void WorkInterruption::install(Test test)
{
    installed = test;
}

bool WorkInterruption::requested()
{
    // Reads the pointer once, so the null check and the call use the same test even if install()
    // runs in between.
    const Test test = installed;
    return test && test();
}
