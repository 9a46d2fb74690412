// Owns every generic object scripts create, by the worker that was current, and releases a
// worker's objects newest first.
#pragma once

#include <list>
#include <memory>
#include <mutex>

namespace kova {

class GenericObject;
class JSScriptWorker;

using GenericHolder = std::shared_ptr<GenericObject>;

class GenericObjectRegister {
public:
    static GenericObjectRegister& instance();

    int countForWorker(JSScriptWorker* worker);
    // 0 registered; -1 null worker or holder, or a holder already registered for the worker.
    int add(JSScriptWorker* worker, GenericHolder* holder);
    // 0 when the worker had an entry, now released; -1 otherwise.
    int releaseWorker(JSScriptWorker* worker);
    // Drops the holder's reference and frees the holder.
    static void releaseHolder(GenericHolder* holder);

private:
    struct Registration {
        GenericHolder* holder;
        void (*release)(GenericHolder*);
    };
    struct Entry {
        JSScriptWorker* worker;
        std::list<Registration> registrations;
    };

    std::list<Entry>::iterator findEntry(JSScriptWorker* worker);

    std::mutex mutex_;
    std::list<Entry> entries_;
};

}  // namespace kova
