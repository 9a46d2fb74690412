// Registry of destroy functions for objects made on first use and kept for the life of the library.
#pragma once

typedef void (*StaticDestroyFunction)(void* object);

// Appends {object, destroy} under the registry's own lock; returns 0.
int registerStaticDestructor(void* object, StaticDestroyFunction destroy);
// Calls every registered destroy function, newest first, then empties the registry (which stays
// usable). Called by FinalizeParser under the export mutex; takes no lock.
void runStaticDestructors();
