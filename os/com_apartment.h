// Per-thread COM apartment record: the model a thread was initialised with and how often.
#pragma once

namespace OS {

enum class ApartmentJoin {
    First,        // the thread entered an apartment
    Again,        // the thread was already in an apartment of this model; the count went up
    ChangedMode,  // the thread is in an apartment of another model; nothing changed
};

// Enters the calling thread into an apartment of the given model.
ApartmentJoin joinApartment(int model);
// Balances one successful join; the thread leaves its apartment when the count reaches 0.
void leaveApartment();
// How many joins of the calling thread are still unbalanced.
unsigned apartmentJoinCount();

}  // namespace OS
