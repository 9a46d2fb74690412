// Where large messages spill to: "temp" under the product's "Local_Path", else the user's
// Internet-cache folder, else the temporary-files folder.
#pragma once

#include <string>

#include "os/deadline.h"

namespace SpillFolder {

constexpr char kFilePrefix[] = "mstmp";

// False when no folder can be had. A "Local_Path" folder is taken even when it does not exist; the
// product key is read within the deadline, as a settings file (os/regular_file.h), and once the
// deadline has passed without it there is no folder.
bool Find(const OS::Deadline& deadline, std::string& folder);

// True for a file directly in the spill folder whose name starts with the spill prefix: the only
// spill paths accepted from a peer. The folder and the file's folder are compared as the system
// resolves them ("//" and "." collapsed, links and ".." followed as they lie on the disk); the file
// in the resolved folder goes to normalPath: the file to open (without following a link, so the
// name itself may not be one) and to remove.
bool HoldsFile(const std::string& path, const OS::Deadline& deadline, std::string& normalPath);

}  // namespace SpillFolder
