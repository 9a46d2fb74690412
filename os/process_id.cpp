/*
 * Returns getpid in the unsigned 32-bit form of Windows process ids.
 */
#include "os/process_id.h"

#include <unistd.h>

namespace OS {

uint32_t currentProcessId() { return static_cast<uint32_t>(::getpid()); }

}  // namespace OS
