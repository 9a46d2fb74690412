/*
 * Keeps the one installed runner in an atomic pointer, without taking ownership of it.
 */
#include "html/parser/ScriptRunner.h"

#include <atomic>

namespace {
std::atomic<ScriptRunner*> runner{nullptr};
}  // namespace

void ScriptRunner::install(ScriptRunner* installedRunner)
{
    runner = installedRunner;
}

ScriptRunner* ScriptRunner::installed()
{
    return runner;
}
