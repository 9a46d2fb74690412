/*
 * Ties one COM initialisation to an object's lifetime. The constructor and ForceAdjustThreadModel
 * go through Initialize, which turns to ChangeThreadModel only when the thread has another model
 * and the caller forces the change. m_bInitialize records that this object owes a CoUninitialize,
 * and DeInitialize pays it at most once. Creation, adjustment and destruction belong on the same
 * thread, since COM counts initialisations per thread.
 */
#include "com/com_initiator.h"

#include "com/co_initialize.h"
#include "com/layer_trace.h"

namespace UTIL {
namespace {

constexpr const char* kSource = "ut_InitCOM";
constexpr int kProgress = 68;
constexpr int kFailure = 69;
constexpr unsigned kChangeTries = 10;

}  // namespace

CComInitiator::CComInitiator(int threadModel, bool forceChange) {
    result_ = Initialize(threadModel, forceChange);
    if (!m_bInitialize)
        LayerTrace::traceW(kProgress, kSource, 57,
                           "%s - Failed to initiate CComInitiator with thread model: [%d] m_bInitialize: [%d] result: [%d].",
                           "UTIL::CComInitiator::CComInitiator", threadModel, 0, result_);
}

CComInitiator::~CComInitiator() { CComInitiator::DeInitialize(); }

HRESULT CComInitiator::ForceAdjustThreadModel(int threadModel, bool forceChange) {
    // This object's own initialisation must go first; while it stands, asking for another model
    // yields RPC_E_CHANGED_MODE.
    DeInitialize();
    result_ = Initialize(threadModel, forceChange);
    LayerTrace::traceW(kProgress, kSource, 97, "%s - Initiate with thread model: [%d] result: [%d].",
                       "UTIL::CComInitiator::ForceAdjustThreadModel", threadModel, result_);
    return result_;
}

HRESULT CComInitiator::Initialize(int threadModel, bool forceChange) {
    static constexpr const char* kFunction = "UTIL::CComInitiator::Initialize";
    HRESULT hr = CoInitializeEx(nullptr, threadModel);
    // S_FALSE passes here as well: the thread was already initialised with this model, and that
    // call must be balanced too.
    if (SUCCEEDED(hr)) {
        m_bInitialize = true;
        return hr;
    }
    if (hr == RPC_E_CHANGED_MODE) {
        LayerTrace::traceW(kFailure, kSource, 128,
                           "%s - CoInitializeEx failed due to the thread model change (RPC_E_CHANGED_MODE) with COM error code: [%d].",
                           kFunction, hr);
        if (forceChange) {
            LayerTrace::traceW(kFailure, kSource, 131, "%s - Force to change thread model to: [%d].", kFunction,
                               threadModel);
            hr = ChangeThreadModel(threadModel);
            if (SUCCEEDED(hr)) {
                m_bInitialize = true;
                return hr;
            }
        } else {
            LayerTrace::traceW(kFailure, kSource, 136, "%s - Keep the original thread model.", kFunction);
        }
    }
    LayerTrace::traceW(kFailure, kSource, 146, "%s - CoInitializeEx failed with COM error code: [%d].", kFunction, hr);
    m_bInitialize = false;
    return hr;
}

void CComInitiator::DeInitialize() {
    if (m_bInitialize) {
        CoUninitialize();
        // Cleared so that the destructor after an explicit Uninitialize does not balance a second
        // time.
        m_bInitialize = false;
        return;
    }
    LayerTrace::traceW(kProgress, kSource, 173, "%s - Due to CoInitializeEx failed, skip to call CoUninitialize.",
                       "UTIL::CComInitiator::DeInitialize");
}

HRESULT CComInitiator::ChangeThreadModel(int threadModel) {
    static constexpr const char* kFunction = "UTIL::CComInitiator::ChangeThreadModel";
    HRESULT hr = RPC_E_CHANGED_MODE;
    // Each pass gives back one initialisation of the thread and asks again. A thread that joined
    // the other model three times changes on the third pass, after two traced retries numbered 0
    // and 1.
    for (unsigned attempt = 0; attempt < kChangeTries; ++attempt) {
        CoUninitialize();
        hr = CoInitializeEx(nullptr, threadModel);
        if (hr != RPC_E_CHANGED_MODE) {
            LayerTrace::traceW(kProgress, kSource, 196, "%s - Thread model change successfully.", kFunction);
            break;
        }
        LayerTrace::traceW(kFailure, kSource, 192, "%s - Thread model change failed, try again, retry times: [%u].",
                           kFunction, attempt);
    }
    return hr;
}

}  // namespace UTIL
