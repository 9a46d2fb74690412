// The shared library's own translation unit: the exports live in the module archives.
#include "lumo64.h"
