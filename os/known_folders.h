// The user's Internet-cache and temporary-files folders.
#pragma once

#include <string>

namespace OS {

// $XDG_CACHE_HOME, else $HOME/.cache, created when missing; false when neither is set or the
// folder cannot be made.
bool internetCacheFolder(std::string& folder);
// $TMPDIR, else /tmp; false when it is not an existing folder.
bool tempFolder(std::string& folder);

}  // namespace OS
