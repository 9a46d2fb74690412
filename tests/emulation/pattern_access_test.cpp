/*
 * Looks up names through PatternAccess in hand-made packs: two hold their content in memory, one
 * reads files below a temporary directory. PackScope installs a pack together with a format
 * number, and lookups find it until the scope ends. Which of getPattern and existsPattern answers
 * depends on that format, and for getPattern also on the engine-wide storeSelector.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "config/config_store.h"
#include "pattern/pattern_access.h"

namespace {

using kova::PatternAccess;
namespace fs = std::filesystem;

const unsigned char kBuffer[] = "OBJECTempty-not-used";
// Each entry is a name, a length and an offset into kBuffer. The class entry takes 6 bytes from
// offset 0, "OBJECT"; empty.txt takes 0 bytes at offset 6, which is a hit with empty content.
const LumoPatternEntry kEntries[] = {
    {"empty.txt", 0, 6},
    {"java\\lang\\Object.class", 6, 0},
};
const LumoPatternPack kMemoryPack{{kEntries, 2}, kBuffer, 0, nullptr};

struct PackScope {
    PackScope(const void* pack, int format) { PatternAccess::setPack(pack, format); }
    // Packs such as pack2 are locals of a test, so no pointer to them may stay installed after it.
    ~PackScope() { PatternAccess::setPack(nullptr, 1); }
};

TEST(PatternAccess, IndexLookupsReplaceSlashesAndKeepCase) {
    PackScope scope(&kMemoryPack, 1);
    struct Case {
        const char* name;
        bool found;
        std::string content;
    } cases[] = {
        {"java/lang/Object.class", true, "OBJECT"},
        {"java\\lang\\Object.class", true, "OBJECT"},
        {"Java\\lang\\Object.class", false, "untouched"},
        {"java/lang/Object", false, "untouched"},
        {"empty.txt", true, ""},
    };
    for (const Case& c : cases) {
        // The seed tells a miss, which leaves the string alone, from a hit on an empty entry,
        // which clears it.
        std::string out = "untouched";
        EXPECT_EQ(PatternAccess::getPattern(c.name, &out), c.found) << c.name;
        EXPECT_EQ(out, c.content) << c.name;
    }
}

TEST(PatternAccess, FormatDecidesWhichReadingsFindAnything) {
    std::string out;
    {
        PackScope scope(&kMemoryPack, 3);
        EXPECT_TRUE(PatternAccess::getPattern("empty.txt", &out));
        EXPECT_FALSE(PatternAccess::existsPattern("empty.txt", &out));
    }
    LumoPatternPack2 pack2{{nullptr, 0}, {kBuffer, {kEntries, 2}, 1, 0, nullptr}};
    {
        PackScope scope(&pack2, 2);
        EXPECT_FALSE(PatternAccess::getPattern("java/lang/Object.class", &out));
        EXPECT_TRUE(PatternAccess::existsPattern("java/lang/Object.class", &out));
        EXPECT_EQ(out, "OBJECT");
        // Changed after setPack and still noticed: the flag is read at each lookup, through the
        // installed pointer.
        pack2.store.loaded = 0;
        EXPECT_FALSE(PatternAccess::existsPattern("java/lang/Object.class", &out));
    }
    {
        PackScope scope(&kMemoryPack, 1);
        // The settings object is shared by the whole process, so the selector is put back to 1
        // below.
        kova::EngineSettings::instance().storeSelector = 2;
        EXPECT_FALSE(PatternAccess::getPattern("empty.txt", &out));
        kova::EngineSettings::instance().storeSelector = 1;
    }
}

class FileModePack : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(testing::TempDir()) / ("lumo_pack_" + std::to_string(getpid()));
        outside = root.string() + "_outside.txt";
        fs::create_directories(root / "sub" / "dir");
        std::ofstream(root / "sub" / "f.txt") << "inside";
        std::ofstream(root / "zero.txt");
        std::ofstream(outside) << "secret";
        fs::create_symlink(outside, root / "link.txt");
        pack = {{nullptr, 0}, nullptr, 1, nullptr};
        // fileRoot only points into this string, so rootText has to live as long as pack.
        rootText = root.string();
        pack.fileRoot = rootText.c_str();
    }
    void TearDown() override {
        fs::remove_all(root);
        fs::remove(outside);
    }
    fs::path root;
    std::string rootText;
    std::string outside;
    LumoPatternPack pack;
};

// A directory is no hit, an empty file is. The path sub/../sub/f.txt would end at an existing file
// below the root and is still refused, and link.txt lies below the root but leads outside.
TEST_F(FileModePack, ReadsFilesBelowTheRootOnly) {
    PackScope scope(&pack, 1);
    struct Case {
        const char* name;
        bool found;
    } cases[] = {
        {"sub\\f.txt", true}, {"sub/f.txt", true}, {"zero.txt", true}, {"sub\\dir", false}, {"missing", false},
        {"c:\\x", false},     {"/x", false},       {"\\x", false},     {"a\\..\\b", false}, {"sub/../sub/f.txt", false},
        {"link.txt", false},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(PatternAccess::getPattern(c.name, &out), c.found) << c.name;
    }
    std::string out;
    ASSERT_TRUE(PatternAccess::getPattern("sub\\f.txt", &out));
    EXPECT_EQ(out, "inside");
}

}  // namespace
