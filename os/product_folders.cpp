/*
 * Takes the root from the environment at each call and trims trailing slashes.
 */
#include "os/product_folders.h"

#include <cstdlib>

namespace OS {

std::string productHome() {
    const char* home = std::getenv("LUMO_HOME");
    std::string root = home && *home ? home : kDefaultProductHome;
    // A lone "/" stays.
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    return root;
}

}  // namespace OS
