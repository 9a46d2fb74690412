// Set by the eval hook receiver, cleared by the worker at the start of each run.
#pragma once

namespace kova {

void setEvalSilence(bool silent);
bool evalSilence();

}  // namespace kova
