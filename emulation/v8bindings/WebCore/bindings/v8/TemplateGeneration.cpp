// The generation the template caches compare with: the emulation thread's, raised with each isolate.
#include "WebCore/bindings/v8/InterfaceTemplates.h"
#include "thread/emulate_thread.h"

namespace WebCore {

int currentTemplateGeneration() { return kova::V8EmulateThread::templateGeneration(); }

}  // namespace WebCore
