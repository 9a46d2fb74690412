// Posting a message to a window (PostMessageW). No window exists here: a post is counted and
// nothing is delivered.
#pragma once

#include <cstdint>

namespace OS {

bool postWindowMessage(uintptr_t window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Posts made so far in this process.
uint64_t postedWindowMessageCount();

}  // namespace OS
