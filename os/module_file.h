// The full path of the running program's file.
#pragma once

#include <string>

namespace OS {

// Empty when the system cannot say.
std::string moduleFileName();

}  // namespace OS
