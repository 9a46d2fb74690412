#include "worker/eval_silence.h"

#include <atomic>

namespace kova {

namespace {
std::atomic<bool> silent{false};
}

void setEvalSilence(bool value) { silent = value; }

bool evalSilence() { return silent; }

}  // namespace kova
