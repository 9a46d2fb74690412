/*
 * Checks how a command line is built from tab-separated fields and how large it is on the wire.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "protocol/cmd_protocol.h"
#include "protocol/db_client.h"

namespace {

TEST(CmdProtocol, FieldsAfterOneTabEachWithIntegerForms) {
    CCmdProtocol line;
    // A null pointer still adds its tab and so an empty field, and a count takes only that many
    // characters, "xy" of "xyz".
    line.Append(u"NAME").Append(-5).Append(UINT_MAX).Append(INT_MIN).Append(0u).Append(nullptr).Append(u"xyz", 2);
    EXPECT_EQ(std::u16string(line.c_str()), u"NAME\t-5\t4294967295\t-2147483648\t0\t\txy");
}

TEST(CmdProtocol, GrowsPastTheReservedRoom) {
    std::u16string big(3000, u'a');
    CCmdProtocol line;
    line.Append(u"N").Append(big.c_str()).Append(big.c_str());
    EXPECT_EQ(line.size(), 1 + 1 + 3000 + 1 + 3000u);
    EXPECT_EQ(std::u16string(line.c_str()).substr(0, 3), u"N\ta");
}

TEST(SetConfFlagCommand, IdentifierThenCThenAThenB) {
    struct Case {
        const char16_t* identifier;
        const char16_t* line;
    } cases[] = {
        {u"abc", u"DB_SET_CONF_FLAG\tabc\t1\t0\t128"},
        {u"", u"DB_SET_CONF_FLAG\t\t1\t0\t128"},
    };
    for (const auto& c : cases) {
        // The arguments come as a, b, c but the line carries c, a, b: 0, 128, 1 is written as 1,
        // 0, 128.
        CCmdProtocol command = MakeSetConfFlagCommand(c.identifier, 0, 128, 1);
        EXPECT_EQ(std::u16string(command.c_str()), c.line);
    }
    CCmdProtocol abc = MakeSetConfFlagCommand(u"abc", 0, 128, 1);
    EXPECT_EQ(abc.size(), 28u);
    // The wire size counts UTF-16 bytes with the terminator: (28 + 1) * 2 = 58.
    EXPECT_EQ(abc.WireBytes(), 58u);
}

}  // namespace
