// Linked into every benchmark program: freed memory stays in the process. With the allocator's
// sliding thresholds a row whose blocks cross them hands its memory back to the system after each
// call and takes page faults for it on the next, so that its time per doubling jumps with the heap
// state left by earlier rows rather than with the work of the code measured.
#include <malloc.h>

namespace {

const bool kSteadyHeap = [] {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest the allocator takes
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    return true;
}();

}  // namespace
