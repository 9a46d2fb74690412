/*
 * Checks that reading a key from an INI file follows the Windows profile rules. Each case writes
 * its content to a temporary file, reads one key back through Read, and compares the text; Read
 * also checks the returned length.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "os/ini_file.h"

namespace {

class IniFile : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/ini-XXXXXX";
        int fd = mkstemp(pattern);
        ASSERT_GE(fd, 0);
        // Only the unique name is needed, since Read opens the file again by path.
        close(fd);
        path = pattern;
    }
    void TearDown() override { unlink(path.c_str()); }

    std::string Read(const std::string& content, const char* section, const char* key, int size = 64) {
        // The unnamed stream is closed at the end of this statement, so the content is on file
        // before the read. Binary mode keeps "\r\n" as written.
        std::ofstream(path, std::ios::binary) << content;
        std::string buffer(static_cast<size_t>(size), '#');
        int n = OS::getPrivateProfileString(section, key, "dflt", &buffer[0], size, path.c_str(), OS::Deadline(10000));
        // The returned count leaves out the terminator, so it must equal the length of the text in
        // the buffer.
        EXPECT_EQ(n, static_cast<int>(std::char_traits<char>::length(buffer.c_str())));
        return buffer.c_str();
    }

    std::string path;
};

TEST_F(IniFile, WindowsProfileRules) {
    // Names match without regard to case, and a matching pair of quotes is removed while a single
    // one stays. The first of two equal keys wins, and only the first section of a name is
    // searched, so a key in a second [S] gives the default.
    struct Case {
        const char* content;
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"[S]\nk=v\n", "S", "k", "v"},
        {"[s]\r\nK=v\r\n", "S", "k", "v"},
        {"  [ S ]  \n  k  =  v w  \n", "S", "k", "v w"},
        {"[S]\nk=\"quoted \"\n", "S", "k", "quoted "},
        {"[S]\nk='single'\n", "S", "k", "single"},
        {"[S]\nk=\"half\n", "S", "k", "\"half"},
        {"[S]\nk=1\nk=2\n", "S", "k", "1"},
        {"[S]\nother=1\n[S]\nk=2\n", "S", "k", "dflt"},
        {"[T]\nk=1\n[S]\nk=2\n", "S", "k", "2"},
        {"[S]\n;k=1\nk\nk=3\n", "S", "k", "3"},
        {"k=1\n[S]\n", "S", "k", "dflt"},
        {"[S]\nk=\n", "S", "k", ""},
        {"", "S", "k", "dflt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.content, c.section, c.key), c.value) << c.content;
}

TEST_F(IniFile, CutToTheBufferAndDefaultWhenMissing) {
    // A size of 4 holds three characters and the terminator, so "abcdef" becomes "abc" and 3 is
    // returned.
    EXPECT_EQ(Read("[S]\nk=abcdef\n", "S", "k", 4), "abc");
    EXPECT_EQ(Read("[S]\nk=abc\n", "S", "k", 4), "abc");
    unlink(path.c_str());
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(OS::getPrivateProfileString("S", "k", "", buffer, sizeof buffer, path.c_str(), OS::Deadline(10000)), 0);
    EXPECT_STREQ(buffer, "");
}

}  // namespace
