/*
 * Checks how the host's command line becomes a HostOptions and how an option's text value becomes
 * bytes. The first two tests go through parse, which builds the argc and argv a main function
 * would get, while the last one calls parserOptionBytes directly.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tools/lumo-host/host_options.h"

namespace {

using lumohost::HostOptions;

// Takes the arguments by value because argv needs writable char pointers; they point into these
// copies, which live until the parser returns.
bool parse(std::vector<std::string> args, HostOptions* options, std::string* error) {
    std::vector<char*> argv{const_cast<char*>("lumo-host")};
    for (std::string& arg : args)
        argv.push_back(arg.data());
    return lumohost::parseHostOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(HostOptions, ParsesEveryFlag) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--timeout", "200", "--option", "8=500", "--option", "2=a,b", "--quiet-log", "2", "--lib",
                       "x.so", "f.js"},
                      &options, &error))
        << error;
    EXPECT_EQ(options.timeoutMs, 200);
    ASSERT_EQ(options.parserOptions.size(), 2u);
    EXPECT_EQ(options.parserOptions[0], std::make_pair(8, std::string("500")));
    EXPECT_EQ(options.parserOptions[1], std::make_pair(2, std::string("a,b")));
    EXPECT_EQ(options.quietLogBelow, 2);
    EXPECT_EQ(options.library, "x.so");
    EXPECT_EQ(options.file, "f.js");
}

TEST(HostOptions, RefusesBadCommandLines) {
    // Each row has one fault: no file, a time-out that is no number, an option without '=', an
    // option id that is no number, a log level of 9, an unknown flag, two files, and a flag at the
    // end without its value.
    const std::vector<std::vector<std::string>> bad = {
        {}, {"--timeout", "soon", "f.js"}, {"--option", "8", "f.js"}, {"--option", "x=1", "f.js"},
        {"--quiet-log", "9", "f.js"}, {"--bogus", "f.js"}, {"a.js", "b.js"}, {"f.js", "--timeout"},
    };
    for (const auto& args : bad) {
        HostOptions options;
        std::string error;
        EXPECT_FALSE(parse(args, &options, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(HostOptions, OptionValuesTakeTheirWidth) {
    struct Case {
        int option;
        std::string value;
        size_t size;
    } cases[] = {{8, "500", 4}, {3, "1", 1}, {9, "-1", 8}, {11, "5", 8}, {12, "67108864", 8}, {2, "a, b", 4}, {42, "1", 4}};
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(lumohost::parserOptionBytes(c.option, c.value, &bytes)) << c.option;
        EXPECT_EQ(bytes.size(), c.size) << c.option;
    }
    std::vector<unsigned char> bytes;
    // 300 does not fit the single byte that option 3 takes.
    EXPECT_FALSE(lumohost::parserOptionBytes(3, "300", &bytes));
    EXPECT_FALSE(lumohost::parserOptionBytes(4, "x", &bytes));
    int32_t value = 0;
    ASSERT_TRUE(lumohost::parserOptionBytes(8, "500", &bytes));
    // The bytes are copied into an int32_t because a byte vector can't be read as one directly;
    // the value is expected in the machine's own byte order.
    std::memcpy(&value, bytes.data(), 4);
    EXPECT_EQ(value, 500);
}

}  // namespace
