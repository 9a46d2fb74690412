/*
 * Checks named objects that answer dispatch calls, and the register that holds them per worker.
 * The first tests work on objects alone: result codes and texts, full names built from a parent,
 * the hook switch and the memory budget. The last gives objects to the register and follows their
 * destruction through Tracked, whose destructor notes the name in a global list and reads the
 * parent, so a child has to be destroyed before its parent.
 */
#include <gtest/gtest.h>

#include "activex/generic_object.h"
#include "activex/generic_object_register.h"
#include "emulation/support/recorder.h"
#include "platform/NativeMemoryBudget.h"

namespace {

using kova::GenericObject;
using kova::GenericObjectRegister;
using kova::GenericValue;

// dispatch leaves its text in a new[] array that the caller must delete, so it is copied first. A
// null text and an empty one both come back as an empty string.
std::string answer(GenericObject& object, const char* name, int kind, std::vector<std::string> args, int* result) {
    GenericValue out;
    *result = object.dispatch(name, kind, args, &out);
    std::string text = out.text ? out.text : "";
    delete[] out.text;
    return text;
}

TEST(GenericObject, FileSystemObjectAnswersRootAndGetBaseName) {
    auto fso = GenericObject::create("scripting.FILESYSTEMOBJECT", "ignored");
    EXPECT_EQ(fso->name(), "scripting.FILESYSTEMOBJECT");
    EXPECT_EQ(fso->parentName(), "");
    // Result 0 means answered, 1 an unknown name or a kind the name does not take, 2 a wrong
    // number of arguments. GetBaseName cuts at the last backslash: c:\dir\file.txt gives c:\dir,
    // \file gives an empty text, and file.txt, having none, comes back whole.
    struct Case {
        const char* name;
        int kind;
        std::vector<std::string> args;
        int result;
        std::string text;
    } cases[] = {
        {"RoOt", kova::kGet, {}, 0, "c:\\abc"},
        {"root", kova::kSet, {"x"}, 1, ""},
        {"GetBaseName", kova::kCall, {"c:\\dir\\file.txt"}, 0, "c:\\dir"},
        {"getbasename", kova::kCall, {"file.txt"}, 0, "file.txt"},
        {"GETBASENAME", kova::kCall, {"\\file"}, 0, ""},
        {"GetBaseName", kova::kCall, {"dir\\"}, 0, "dir"},
        {"GetBaseName", kova::kCall, {}, 2, ""},
        {"GetBaseName", kova::kCall, {"a", "b"}, 2, ""},
        {"Other", kova::kCall, {"a"}, 1, ""},
        {"root", 3, {}, 1, ""},
        {"root", -1, {}, 1, ""},
    };
    for (const Case& c : cases) {
        int result = -1;
        EXPECT_EQ(answer(*fso, c.name, c.kind, c.args, &result), c.text) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
    }
}

TEST(GenericObject, NamesOfPlainObjectsAndChildren) {
    auto plain = GenericObject::create("Shell.Application", nullptr);
    EXPECT_STREQ(plain->fullName(), "Shell.Application");
    auto named = GenericObject::create("Thing", "document.x");
    EXPECT_STREQ(named->fullName(), "document.x.Thing");
    GenericObject child("Open", plain.get());
    EXPECT_EQ(child.parent(), plain.get());
    EXPECT_STREQ(child.fullName(), "Shell.Application.Open");
    int result = 0;
    answer(*plain, "anything", kova::kGet, {}, &result);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(plain->isHookEnabled("x"));
}

TEST(GenericObject, GlobalHookFollowsTheMarkerReads) {
    // The state starts off and is kept between calls, so the order of these lines matters. A read
    // of a marker name answers true itself, even the one that switches the hook off; the next
    // plain name shows the new state.
    auto hook = GenericObject::create("_GLOBAL", nullptr);
    EXPECT_FALSE(hook->isHookEnabled("window"));
    EXPECT_TRUE(hook->isHookEnabled("_uninstall_global_hook_"));
    EXPECT_TRUE(hook->isHookEnabled("_INSTALL_GLOBAL_HOOK_"));
    EXPECT_TRUE(hook->isHookEnabled("window"));
    EXPECT_TRUE(hook->isHookEnabled("_UNINSTALL_GLOBAL_HOOK_"));
    EXPECT_FALSE(hook->isHookEnabled("window"));
}

// A script gives the names, of any length: each object's name and its copy of the parent's name
// count in the native memory budget while the object lives.
TEST(GenericObject, NamesCountInTheBudgetWhileTheObjectLives) {
    const std::string name(1 << 20, 'x');
    // The counter is not tied to one object, so the checks are made against this starting value.
    const uint64_t before = NativeMemoryBudget::used();
    auto parent = GenericObject::create(name, nullptr);
    EXPECT_GE(NativeMemoryBudget::used(), before + name.size());
    auto child = std::make_unique<GenericObject>("c", parent.get());
    EXPECT_EQ(child->parentName().size(), name.size());
    EXPECT_GE(NativeMemoryBudget::used(), before + 2 * name.size());
    child.reset();
    parent.reset();
    EXPECT_LT(NativeMemoryBudget::used(), before + name.size());
}

std::vector<std::string> destroyed;
class Tracked : public GenericObject {
public:
    using GenericObject::GenericObject;
    ~Tracked() override {
        if (parent()) {
            EXPECT_EQ(parent()->name(), "parent");  // the parent is still alive
        }
        destroyed.push_back(name().c_str());
    }
};

kova::GenericHolder* holderOf(GenericObject* object) { return new kova::GenericHolder(object); }

TEST(GenericObjectRegister, AddCountAndReleaseNewestFirst) {
    lumotest::Recorder recorder;
    destroyed.clear();
    GenericObjectRegister objects;
    // Made-up addresses that serve only as keys; nothing can be read through them.
    auto* first = reinterpret_cast<kova::JSScriptWorker*>(0x10);
    auto* second = reinterpret_cast<kova::JSScriptWorker*>(0x20);
    // The cast picks the constructor that takes a parent name; a bare nullptr would fit the one
    // taking a parent object as well.
    auto* parent = new Tracked("parent", static_cast<const char*>(nullptr));
    kova::GenericHolder* parentHolder = holderOf(parent);
    EXPECT_EQ(objects.countForWorker(first), 0);
    EXPECT_EQ(objects.countForWorker(nullptr), 0);
    EXPECT_EQ(objects.add(first, parentHolder), 0);
    EXPECT_TRUE(recorder.logs().empty());
    // The same holder is refused a second time and the count stays 1.
    EXPECT_EQ(objects.add(first, parentHolder), -1);
    EXPECT_EQ(objects.countForWorker(first), 1);
    EXPECT_EQ(objects.add(first, holderOf(new Tracked("child", parent))), 0);
    // The logged 1 is the number held before this add; the first add, with nothing held, logged
    // nothing.
    EXPECT_TRUE(recorder.hasLog("Current Worker's Generic object list size: 1"));
    EXPECT_EQ(objects.add(second, holderOf(new Tracked("other", static_cast<const char*>(nullptr)))), 0);
    EXPECT_EQ(objects.add(nullptr, parentHolder), -1);
    EXPECT_EQ(objects.add(first, nullptr), -1);

    // Only the first worker's objects go, child before parent; afterwards nothing is held for it,
    // so a second release answers -1.
    EXPECT_EQ(objects.releaseWorker(first), 0);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"child", "parent"}));
    EXPECT_EQ(objects.releaseWorker(first), -1);
    EXPECT_EQ(objects.releaseWorker(nullptr), -1);
    EXPECT_EQ(objects.countForWorker(second), 1);
    EXPECT_EQ(objects.releaseWorker(second), 0);
    EXPECT_EQ(destroyed.back(), "other");
}

}  // namespace
