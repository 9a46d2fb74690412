/*
 * Describes the calling process in a serialized message that is sent ahead of a database command.
 * FillInContent collects the values, serializes them and records the length the sender needs. Load
 * and Save handle the fields in the same order, so a change to one needs the same change in the
 * other.
 */
#include "protocol/db_api_header.h"

#include "os/code_page.h"
#include "os/module_file.h"
#include "os/process_id.h"
#include "os/thread.h"
#include "text/mbwc.h"
#include "trace/debug_log.h"
#include "trace/trace_levels.h"

bool CDbApiHeaderContent::Load(ISerializer* serializer) {
    CSerializer* items = serializer->GetSerializer();
    items->ReadInt(flag);
    // The flag comes first and decides whether the other four fields follow. When it is 0 they
    // keep their earlier values.
    if (flag) {
        items->ReadInt(processId);
        items->ReadInt(threadId);
        items->ReadWString(modulePath);
        items->ReadWString(extra);
    }
    return true;
}

bool CDbApiHeaderContent::Save(ISerializer* serializer) {
    CSerializer* items = serializer->GetSerializer();
    items->WriteInt(flag);
    if (flag) {
        items->WriteInt(processId);
        items->WriteInt(threadId);
        items->WriteWString(modulePath);
        items->WriteWString(extra);
    }
    return true;
}

void CDbApiHeaderContent::Reset() {
    // A new object starts with flag 1, but a reset one has 0, so saving it writes the flag alone.
    flag = processId = threadId = 0;
    modulePath.clear();
    extra.clear();
}

void CDbApiHeader::FillInContent(const char16_t* extraText) {
    CDbApiHeaderContent content;
    content.processId = static_cast<int32_t>(OS::currentProcessId());
    content.threadId = static_cast<int32_t>(OS::currentThreadId());
    std::string path = OS::moduleFileName();
    // A path that is missing or longer than 260 bytes is only traced: modulePath stays empty and
    // the header is still built.
    if (path.empty() || path.size() > 260)
        DebugLog::TraceA(kTraceFailure, "protocol_db_api_header", __LINE__,
                         "%s - fail to get current module name with win32 error [%d]", "CDbApiHeader::FillInContent",
                         path.empty() ? 2 : 122);
    else
        MBWC::ToWString(path.c_str(), content.modulePath, OS::kCodePageAnsi, 0, nullptr);
    content.extra = extraText ? extraText : u"";
    message.Serialize(content);
    message.GetBuffer();
    length = message.GetLength();
}
