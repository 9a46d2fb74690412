// Records what the bindings send to the host while a worker is current: behaviour reports (slot 0)
// as "name/object|arg|..." lines and script texts (slot 2) as "text:..." lines.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "events/host_events.h"
#include "worker/current_worker.h"
#include "worker/js_script_worker.h"

namespace bindingstest {

class ReportRecorder {
public:
    ~ReportRecorder() { stop(); }

    // Makes a current worker and registers slots 0 and 2; lines recorded so far are dropped.
    void start() {
        lines().clear();
        worker_ = std::make_unique<kova::JSScriptWorker>(nullptr, nullptr, &behaviorRoot_);
        kova::setCurrentWorker(worker_.get());
        kova::HostEvents::registerEvent(LUMO_EVENT_BEHAVIOR_REPORT, reinterpret_cast<LumoEventCallback>(onReport), 0);
        kova::HostEvents::registerEvent(LUMO_EVENT_SCRIPT_TEXT, reinterpret_cast<LumoEventCallback>(onScriptText), 0);
    }
    // Unregisters both slots and drops the worker and the lines not taken.
    void stop() {
        lines().clear();
        if (!worker_)
            return;
        kova::HostEvents::unregisterEvent(LUMO_EVENT_BEHAVIOR_REPORT);
        kova::HostEvents::unregisterEvent(LUMO_EVENT_SCRIPT_TEXT);
        kova::setCurrentWorker(nullptr);
        worker_.reset();
    }

    // The lines recorded since the last take, oldest first.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(lines());
        return taken;
    }
    // The same, joined by newlines.
    std::string takeJoined() {
        std::string all;
        for (const std::string& line : take())
            all += (all.empty() ? "" : "\n") + line;
        return all;
    }

private:
    static std::vector<std::string>& lines() {
        static std::vector<std::string> recorded;
        return recorded;
    }
    static void onReport(void*, const char* name, const char* objectName, std::vector<std::string>* args, intptr_t) {
        std::string line = std::string(name) + "/" + objectName;
        for (const std::string& arg : *args)
            line += "|" + arg;
        lines().push_back(line);
    }
    static int onScriptText(void*, const char* text, intptr_t, intptr_t) {
        lines().push_back(std::string("text:") + text);
        return 0;
    }

    int behaviorRoot_ = 0;
    std::unique_ptr<kova::JSScriptWorker> worker_;
};

}  // namespace bindingstest
