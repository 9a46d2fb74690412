// Scope object that initialises COM for the calling thread and balances it when the scope ends.
#pragma once

#include "com/hresult.h"

namespace UTIL {

class CComInitiator {
public:
    CComInitiator(int threadModel, bool forceChange);
    virtual ~CComInitiator();
    CComInitiator(const CComInitiator&) = delete;
    CComInitiator& operator=(const CComInitiator&) = delete;

    virtual HRESULT GetResult() const { return result_; }
    // Ends this object's initialisation and initialises again with the given model.
    virtual HRESULT ForceAdjustThreadModel(int threadModel, bool forceChange);
    virtual void Uninitialize() { DeInitialize(); }

    bool IsInitialized() const { return m_bInitialize; }

protected:
    virtual HRESULT Initialize(int threadModel, bool forceChange);
    virtual void DeInitialize();
    // Uninitialises the thread and retries with the requested model, up to ten times.
    virtual HRESULT ChangeThreadModel(int threadModel);

private:
    HRESULT result_ = E_FAIL;
    bool m_bInitialize = false;
};

}  // namespace UTIL
