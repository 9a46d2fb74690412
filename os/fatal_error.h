// Ends the process at once after a one-line note on standard error.
#pragma once

namespace OS {

[[noreturn]] void fatalError(const char* what);

}  // namespace OS
