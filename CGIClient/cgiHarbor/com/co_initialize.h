// COM initialisation of the calling thread, with the results Windows gives.
#pragma once

#include "com/hresult.h"

constexpr int COINIT_MULTITHREADED = 0;
constexpr int COINIT_APARTMENTTHREADED = 2;

// S_OK the first time, S_FALSE again with the same model, RPC_E_CHANGED_MODE with another one.
HRESULT CoInitializeEx(void* reserved, int threadModel);
// Balances one successful CoInitializeEx.
void CoUninitialize();
