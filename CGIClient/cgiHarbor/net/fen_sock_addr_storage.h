// A 16-byte address as the database stores it (IPv4 in its IPv4-mapped form), as a socket address.
#pragma once

#include <sys/socket.h>

#include <cstdint>
#include <string>

class CFenSockAddrStorage : public sockaddr_storage {
public:
    // The 16 address bytes as four 32-bit words in memory order.
    CFenSockAddrStorage(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3);
    virtual ~CFenSockAddrStorage() = default;

    bool IsIPv4() const { return ss_family == AF_INET; }
    // The numeric host text, without a scope suffix; empty for other families or on failure.
    std::string ToString() const;
    std::u16string ToWString() const;
    // IPv4: the address in network byte order; IPv6: the flow information (always 0).
    bool GetIPv4Address(uint32_t& address) const;
    // The 16-byte IPv6 form, IPv4 as an IPv4-mapped address, zeros for any other family.
    bool GetIPv6Address(uint8_t (&address)[16]) const;
};

// The numeric host text of an address, at most 64 characters, with a "%" scope suffix dropped.
bool NumericHostText(const sockaddr_storage& address, std::string& text);
