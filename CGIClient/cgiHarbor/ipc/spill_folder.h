// Where large messages spill to: "temp" under the product's "Local_Path", else the user's
// Internet-cache folder, else the temporary-files folder.
#pragma once

#include <string>

namespace SpillFolder {

constexpr char kFilePrefix[] = "mstmp";

// False when no folder can be had. A "Local_Path" folder is taken even when it does not exist.
bool Find(std::string& folder);

// True for a file directly in the spill folder whose name starts with the spill prefix: the only
// spill paths accepted from a peer. Both paths are compared in their lexical normal form ("//" and
// "." collapsed, ".." taken back a component without looking at the file system), which goes to
// normalPath: the file to open (without following a link) and to remove.
bool HoldsFile(const std::string& path, std::string& normalPath);

}  // namespace SpillFolder
