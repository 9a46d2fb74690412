/*
 * Backs the emulated file module that scripts get from require, answering from the pattern pack
 * instead of a disk. The script callbacks check the number of arguments, convert them and pass
 * them to the static V8FakeNodeJS methods, whose results go back as script values. Opening a file
 * copies its bytes into a descriptor table, and later reads are served from that copy. The module
 * object and the table are static, so they are shared until reset() empties both. classToJs stands
 * apart from the module: it turns a script array into bytes and has the host translate them.
 */
#include "worker/v8_fake_node_js.h"

#include <map>
#include <vector>

#include "engine/callback_guard.h"
#include "engine/termination_request.h"
#include "events/host_events.h"
#include "events/text_conversions.h"
#include "pattern/pattern_access.h"
#include "platform/CountedContainers.h"
#include "worker/report_functions.h"

namespace kova {

namespace {

constexpr const char* kLogFile = "V8FakeNodeJS";
// Descriptors count up from here, and read_sync turns away smaller numbers before it searches the
// table.
constexpr int kFirstDescriptor = 1000;

using Info = v8::FunctionCallbackInfo<v8::Value>;

// A copy of the file for each open, which a script may make without end: counted in the native
// memory budget while the table keeps it.
using Descriptors = std::map<int, CountedString, std::less<int>,
                             NativeMemoryBudget::CountingAllocator<std::pair<const int, CountedString>>>;

Descriptors& descriptors() {
    static Descriptors table;
    return table;
}

// A Global, so that the module outlives the handle scope of the require call that built it. While
// it is empty, the next require builds a new module.
v8::Global<v8::Object>& moduleObject() {
    static v8::Global<v8::Object> module;
    return module;
}

// The module's internal field points here; static, so no clear can free it under another module.
char moduleMarker;

std::string text(const Info& info, int index) { return V8ValueToLowBytes(info.GetIsolate(), info[index]); }

// The conversion can run script code, such as an object's valueOf. If it throws, the result here
// is 0.
int32_t integer(const Info& info, int index) {
    return info[index]->Int32Value(info.GetIsolate()->GetCurrentContext()).FromMaybe(0);
}

// Gives undefined when the bytes exceed V8's string limit or the string cannot be made. The size
// check comes first because it also keeps the cast to int in range.
v8::Local<v8::Value> scriptString(v8::Isolate* isolate, const std::string& bytes) {
    v8::Local<v8::String> result;
    if (bytes.size() <= static_cast<size_t>(v8::String::kMaxLength) &&
        v8::String::NewFromUtf8(isolate, bytes.data(), v8::NewStringType::kNormal, static_cast<int>(bytes.size()))
            .ToLocal(&result))
        return result;
    return v8::Undefined(isolate);
}

// True means there is no pack, so callers can log and leave with their own failure value in one
// step.
bool packMissing(const char* operation) {
    if (PatternAccess::pack())
        return false;
    KOVA_LOG(4, kLogFile) << "java jre memory " << operation << " :GetPatternPacker return NULL";
    return true;
}

// With any other number of arguments the return value is never set and the script sees undefined;
// the other module callbacks do the same.
void openSync(const Info& info) {
    if (info.Length() == 2)
        info.GetReturnValue().Set(V8FakeNodeJS::open_sync(text(info, 0), text(info, 1)));
}

void readSync(const Info& info) {
    if (info.Length() != 4)
        return;
    const int32_t descriptor = integer(info, 0);
    // The value is dropped, but the conversion still runs any valueOf of the argument, in argument
    // order; the same goes for the fourth argument.
    integer(info, 1);
    const int32_t length = integer(info, 2);
    integer(info, 3);
    if (std::unique_ptr<std::string> content = V8FakeNodeJS::read_sync(descriptor, length))
        info.GetReturnValue().Set(scriptString(info.GetIsolate(), *content));
}

// Only converts the argument. The file's copy stays in the table until reset(), and the numbering
// in open_sync relies on that.
void closeSync(const Info& info) {
    if (info.Length() == 1)
        integer(info, 0);
}

void existsSync(const Info& info) {
    if (info.Length() != 1)
        return;
    // Filled by the lookup and then dropped, since the script gets only the boolean.
    std::string content;
    info.GetReturnValue().Set(V8FakeNodeJS::exists_sync(text(info, 0), &content));
}

void fileLengthSync(const Info& info) {
    if (info.Length() == 1)
        info.GetReturnValue().Set(V8FakeNodeJS::filelength_sync(text(info, 0)));
}

void readFileSync(const Info& info) {
    if (info.Length() == 2)
        info.GetReturnValue().Set(scriptString(info.GetIsolate(), V8FakeNodeJS::read_file_sync(text(info, 0), text(info, 1))));
}

// Puts one slash between the parts and normalises nothing: "a/" and "b" give "a//b".
void join(const Info& info) {
    if (info.Length() == 2)
        info.GetReturnValue().Set(scriptString(info.GetIsolate(), text(info, 0) + "/" + text(info, 1)));
}

struct ModuleFunction {
    const char* name;
    v8::FunctionCallback callback;
};

const ModuleFunction kModuleFunctions[] = {
    {"openSync", openSync},         {"readSync", readSync},         {"closeSync", closeSync},
    {"existsSync", existsSync},     {"fileLengthSync", fileLengthSync}, {"readFileSync", readFileSync},
    {"join", join},
};

// Needs an entered context. The handle comes back empty if the instance cannot be made, which
// require checks.
v8::Local<v8::Object> newModule(v8::Isolate* isolate) {
    v8::Local<v8::ObjectTemplate> module = v8::ObjectTemplate::New(isolate);
    // Must be set before the instance is made, or the object would have no field for the marker
    // stored below.
    module->SetInternalFieldCount(1);
    for (const ModuleFunction& function : kModuleFunctions)
        module->Set(isolate, function.name,
                    v8::FunctionTemplate::New(isolate, rowCallback<&ModuleFunction::callback>(function),
                                              rowData(isolate, function)));
    v8::Local<v8::Object> object;
    if (!module->NewInstance(isolate->GetCurrentContext()).ToLocal(&object))
        return object;
    object->SetInternalField(0, v8::External::New(isolate, &moduleMarker));
    return object;
}

}  // namespace

int V8FakeNodeJS::open_sync(const std::string& path, const std::string& mode) {
    KOVA_LOG(0, kLogFile) << "[NODE] open_sync ,Path=[" << path << "], mode=[" << mode << "]";
    if (packMissing("open_sync"))
        return -1;
    std::string content;
    if (!PatternAccess::getPattern(path, &content)) {
        KOVA_LOG(4, kLogFile) << "java jre memory open_sync :load pattern error:" << path;
        return -1;
    }
    // The number follows from the table size: the first open gives 1000, the second 1001. Entries
    // leave the table only all together, so a new number cannot match one still in use.
    const int descriptor = static_cast<int>(descriptors().size()) + kFirstDescriptor;
    descriptors()[descriptor].assign(content.data(), content.size());
    return descriptor;
}

// The length is not used and no read position is kept: each read returns a copy of the whole file,
// and an unknown descriptor gives null.
std::unique_ptr<std::string> V8FakeNodeJS::read_sync(int descriptor, int) {
    KOVA_LOG(0, kLogFile) << "[NODE] read_sync";
    if (descriptor < kFirstDescriptor)
        return nullptr;
    auto it = descriptors().find(descriptor);
    if (it == descriptors().end()) {
        KOVA_LOG(1, kLogFile) << "java jre memory read_sync: doesn not exist";
        return nullptr;
    }
    return std::make_unique<std::string>(it->second.data(), it->second.size());
}

bool V8FakeNodeJS::exists_sync(const std::string& path, std::string* content) {
    const int format = PatternAccess::format();
    // Only formats 1 and 2 need a pack here; with other formats the lookup goes ahead without one.
    if ((format == 1 || format == 2) && packMissing("exists_sync"))
        return false;
    return PatternAccess::existsPattern(path, content);
}

// A result of 0 can mean no pack, an unknown path or an empty file.
uint32_t V8FakeNodeJS::filelength_sync(const std::string& path) {
    if (packMissing("exists_sync"))
        return 0;
    std::string content;
    if (!PatternAccess::getPattern(path, &content)) {
        KOVA_LOG(1, kLogFile) << "java jre memory filelength_sync : not exist :" << path;
        return 0;
    }
    return static_cast<uint32_t>(content.size());
}

std::string V8FakeNodeJS::read_file_sync(const std::string& path, const std::string& option) {
    KOVA_LOG(0, kLogFile) << "[NODE] read_file_sync, fileName=[" << path << "], Option=[" << option << "]";
    std::string content;
    // The result is ignored: with the pack missing, content stays empty and the script gets an
    // empty string. The option is only logged.
    exists_sync(path, &content);
    return content;
}

// The class name serves only the log; the host receives the bytes and writes the script into the
// stream.
std::unique_ptr<std::ostringstream> V8FakeNodeJS::class_to_js(const std::string& className, const char* bytes,
                                                              uint32_t length) {
    KOVA_LOG(0, kLogFile) << "[NODE] class_to_js class_name=[" << className << "]";
    auto script = std::make_unique<std::ostringstream>();
    HostEvents::translateClass(bytes, length, script.get());
    return script;
}

// The requested name is not looked at: until reset(), each call with one argument gets the same
// module object.
void V8FakeNodeJS::require(const Info& info) {
    if (info.Length() != 1)
        return;
    v8::Isolate* isolate = info.GetIsolate();
    if (moduleObject().IsEmpty()) {
        v8::HandleScope scope(isolate);
        v8::Local<v8::Object> module = newModule(isolate);
        if (module.IsEmpty())
            return;
        moduleObject().Reset(isolate, module);
    }
    info.GetReturnValue().Set(moduleObject().Get(isolate));
}

void V8FakeNodeJS::classToJs(const Info& info) {
    if (info.Length() != 2 || !info[1]->IsArray())
        return;
    v8::Isolate* isolate = info.GetIsolate();
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    v8::Local<v8::Array> array = info[1].As<v8::Array>();
    const uint32_t length = array->Length();
    // Checked before the buffer is allocated, because a script can give an array a huge length
    // without filling it.
    if (length > kMaxClassBytes)
        return;
    std::vector<char> bytes(length);
    for (uint32_t i = 0; i < length; ++i) {
        v8::Local<v8::Value> element;
        v8::Local<v8::Uint32> value;
        // Asked for each element, as the loop may take up to 67,108,864 rounds and reading an
        // element can run script code.
        if (terminationRequested(isolate) || !array->Get(context, i).ToLocal(&element) ||
            !element->ToUint32(context).ToLocal(&value))
            return;  // a termination asked for, a throwing element or a terminated run
        // Only the low eight bits count: -1 becomes 4294967295 and is stored as 0xFF, and 0x1CA is
        // stored as 0xCA.
        bytes[i] = static_cast<char>(value->Value() & 0xFF);
    }
    std::unique_ptr<std::ostringstream> script = class_to_js(text(info, 0), bytes.data(), length);
    info.GetReturnValue().Set(scriptString(isolate, script->str()));
}

// After this the next require builds a new module, and descriptors start again at 1000.
void V8FakeNodeJS::reset() {
    moduleObject().Reset();
    descriptors().clear();
}

}  // namespace kova
