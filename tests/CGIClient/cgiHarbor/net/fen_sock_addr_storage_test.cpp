/*
 * Checks how CFenSockAddrStorage turns four words of an IPv6 address into a native socket address
 * and back into text and bytes. IPv4 addresses arrive in mapped form, with FF FF before the last
 * four bytes, and must come out as AF_INET.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

#include <cstring>

#include "net/fen_sock_addr_storage.h"

namespace {

struct Address {
    uint8_t bytes[16];
};

// Copies the bytes into the words as they lie in memory, so the address stays in network order on
// each host.
CFenSockAddrStorage storageOf(const Address& address) {
    uint32_t w[4];
    std::memcpy(w, address.bytes, sizeof w);
    return CFenSockAddrStorage(w[0], w[1], w[2], w[3]);
}

TEST(CFenSockAddrStorage, GivesTextAndBothAddressForms) {
    struct Case {
        Address address;
        bool ipv4;
        const char* text;
    };
    const Case cases[] = {
        {{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 10, 0, 0, 1}}, true, "10.0.0.1"},
        {{{}}, false, "::"},
        {{{0xFE, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}}, false, "fe80::1"},
        {{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}}, false, "::1"},
        {{{0x20, 0x01, 0x0D, 0xB8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x42}}, false, "2001:db8::42"},
    };
    for (const Case& c : cases) {
        CFenSockAddrStorage storage = storageOf(c.address);
        EXPECT_EQ(storage.IsIPv4(), c.ipv4) << c.text;
        EXPECT_EQ(storage.ToString(), c.text);
        EXPECT_EQ(storage.ToWString(), std::u16string(c.text, c.text + std::strlen(c.text)));
        uint8_t back[16];
        EXPECT_TRUE(storage.GetIPv6Address(back));
        EXPECT_EQ(std::memcmp(back, c.address.bytes, 16), 0) << c.text;
        // The preset value shows that the call writes its output: an address that is not IPv4 also
        // returns true, but gives 0.
        uint32_t ipv4 = 0xDEADBEEF;
        EXPECT_TRUE(storage.GetIPv4Address(ipv4));
        EXPECT_EQ(ipv4, c.ipv4 ? htonl(0x0A000001) : 0u) << c.text;
    }
}

TEST(CFenSockAddrStorage, UsesTheNativeFamiliesAndZeroesTheRest) {
    CFenSockAddrStorage v4 = storageOf({{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 192, 168, 1, 2}});
    EXPECT_EQ(v4.ss_family, AF_INET);
    EXPECT_EQ(reinterpret_cast<const sockaddr_in&>(static_cast<const sockaddr_storage&>(v4)).sin_port, 0);
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(static_cast<const sockaddr_storage*>(&v4));
    // The IPv4 form is shorter than the storage, and the bytes behind it must not be left
    // undefined.
    for (size_t i = sizeof(sockaddr_in); i < sizeof(sockaddr_storage); ++i)
        ASSERT_EQ(raw[i], 0) << i;
    CFenSockAddrStorage v6 = storageOf({{0xFE, 0x80}});
    EXPECT_EQ(v6.ss_family, AF_INET6);
    EXPECT_EQ(reinterpret_cast<const sockaddr_in6&>(static_cast<const sockaddr_storage&>(v6)).sin6_scope_id, 0u);
}

TEST(NumericHostText, CutsTheScopeSuffix) {
    sockaddr_storage storage{};
    auto& v6 = reinterpret_cast<sockaddr_in6&>(storage);
    v6.sin6_family = AF_INET6;
    inet_pton(AF_INET6, "fe80::1", &v6.sin6_addr);
    // A scope id is what can add a suffix such as %2 to the text.
    v6.sin6_scope_id = 2;
    std::string text;
    ASSERT_TRUE(NumericHostText(storage, text));
    EXPECT_EQ(text, "fe80::1");
}

TEST(CFenSockAddrStorage, OtherFamiliesHaveNoTextAndAZeroAddress) {
    // The address is not zero, so the zeros expected below cannot come from the stored bytes. The
    // 0xAA fill shows that they are really written.
    CFenSockAddrStorage storage = storageOf({{1}});
    storage.ss_family = AF_UNIX;
    EXPECT_EQ(storage.ToString(), "");
    uint8_t address[16];
    std::memset(address, 0xAA, sizeof address);
    storage.GetIPv6Address(address);
    EXPECT_EQ(std::memcmp(address, Address{}.bytes, 16), 0);
}

}  // namespace
