// The running process's id.
#pragma once

#include <cstdint>

namespace OS {

uint32_t currentProcessId();

}  // namespace OS
