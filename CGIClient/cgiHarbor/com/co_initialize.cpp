/*
 * Turns the outcome of joining an apartment into an HRESULT; S_FALSE is a success too and needs
 * its own CoUninitialize.
 */
#include "com/co_initialize.h"

#include "os/com_apartment.h"

HRESULT CoInitializeEx(void*, int threadModel) {
    switch (OS::joinApartment(threadModel)) {
    case OS::ApartmentJoin::First:
        return S_OK;
    case OS::ApartmentJoin::Again:
        return S_FALSE;
    case OS::ApartmentJoin::ChangedMode:
        break;
    }
    return RPC_E_CHANGED_MODE;
}

void CoUninitialize() { OS::leaveApartment(); }
