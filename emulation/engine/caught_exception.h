// Handing an exception a native call caught on to the calling script.
#pragma once

#include <v8.h>

namespace kova {

// Rethrows what the TryCatch caught. A termination is left as it is: it stays in force past the
// TryCatch, and a rethrow would turn it into an exception the script could catch.
inline void rethrowCaught(v8::TryCatch& caught) {
    if (caught.HasCaught() && !caught.HasTerminated())
        caught.ReThrow();
}

}  // namespace kova
