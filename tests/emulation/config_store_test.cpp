/*
 * Reads configuration values back from two stores, with storeSelector deciding which one the
 * static getters consult. Raw text goes in through setRaw under a key in that store's own form,
 * bracketed or dotted, and the getters find it by section and name. Stores and settings are shared
 * instances, so what one test sets outlives it.
 */
#include <gtest/gtest.h>

#include "config/config_store.h"

namespace {

using kova::ConfigStore;
using kova::EngineSettings;

TEST(ConfigStore, LimitReadAtLoadIsTheDefault) { EXPECT_EQ(kova::maxDocumentWriteSize(), 10000000); }

TEST(ConfigStore, FirstStoreTakesLeadingDigitsUnderLowerCasedKey) {
    const std::string key = "<dynamicscript_detect><max_document_write_size>";
    struct Case {
        std::string text;
        int32_t limit;
    } cases[] = {{"500", 500}, {"12abc", 12}, {"abc", 0}, {"", 10000000}};
    for (const Case& c : cases) {
        ConfigStore::first().setRaw(key, c.text);
        EXPECT_EQ(ConfigStore::getMaxDocumentWriteSize(), c.limit) << c.text;
    }
    ConfigStore::first().setRaw("<section><key>", "v");
    EXPECT_EQ(ConfigStore::getString("Section", "KEY"), "v");
}

TEST(ConfigStore, SecondStoreNeedsAWholeIntegerAndCachesTypedValues) {
    EngineSettings::instance().storeSelector = 2;
    const std::string key = "kova.dynamicscript_detect.max_document_write_size";
    ConfigStore::second().setRaw(key, "12abc");
    EXPECT_EQ(ConfigStore::getMaxDocumentWriteSize(), 10000000);
    // The failed read of 12abc cached nothing, so 77 still gets through.
    ConfigStore::second().setRaw(key, "77");
    EXPECT_EQ(ConfigStore::getMaxDocumentWriteSize(), 77);
    ConfigStore::second().setRaw(key, "88");
    EXPECT_EQ(ConfigStore::getMaxDocumentWriteSize(), 77);  // cached on first read
    EXPECT_EQ(ConfigStore::second().getTypedString(key, "fallback"), "fallback");  // cached as int

    ConfigStore::second().setRaw("kova.Section.Key", "text");
    EXPECT_EQ(ConfigStore::getString("Section", "Key"), "text");
    EXPECT_EQ(ConfigStore::getString("section", "key"), "");
    // The first-store test never sets the selector itself, so it must be put back here.
    EngineSettings::instance().storeSelector = 1;
}

}  // namespace
