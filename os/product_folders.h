// The product's folders. They all lie under one root: the LUMO_HOME environment variable, or
// /opt/lumo64 when it is not set.
#pragma once

#include <string>

namespace OS {

constexpr const char* kDefaultProductHome = "/opt/lumo64";

// The product's home folder, without a trailing slash; settings files such as fenscan.ini lie in it.
std::string productHome();

}  // namespace OS
