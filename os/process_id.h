// The id of the running process.
#pragma once

#include <cstdint>

namespace OS {

uint32_t currentProcessId();

}  // namespace OS
