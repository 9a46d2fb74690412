/*
 * Keeps a model and a join count per thread, so threads need no lock between them.
 */
#include "os/com_apartment.h"

namespace OS {
namespace {

struct Apartment {
    int model = 0;
    unsigned count = 0;
};

thread_local Apartment apartment;

}  // namespace

ApartmentJoin joinApartment(int model) {
    if (apartment.count == 0) {
        apartment.model = model;
        apartment.count = 1;
        return ApartmentJoin::First;
    }
    if (apartment.model != model)
        return ApartmentJoin::ChangedMode;
    ++apartment.count;
    return ApartmentJoin::Again;
}

void leaveApartment() {
    // An unmatched leave is ignored; the unsigned count would otherwise wrap.
    if (apartment.count > 0)
        --apartment.count;
}

unsigned apartmentJoinCount() { return apartment.count; }

}  // namespace OS
