/*
 * Builds a socket address from the four words of a 16-byte address and gives it back as text or
 * bytes. The constructor settles the family: an IPv4-mapped address is stored as IPv4, any other
 * as IPv6. ToString and GetIPv6Address then go by that family.
 */
#include "net/fen_sock_addr_storage.h"

#include <netinet/in.h>

#include <cstring>

#include "com/text_format.h"
#include "os/numeric_host.h"

namespace {

constexpr size_t kMaxHostText = 64;

bool isMapped(uint32_t w0, uint32_t w1, uint32_t w2) {
    static constexpr uint8_t kMappedWord[4] = {0x00, 0x00, 0xFF, 0xFF};
    return w0 == 0 && w1 == 0 && std::memcmp(&w2, kMappedWord, sizeof w2) == 0;
}

}  // namespace

CFenSockAddrStorage::CFenSockAddrStorage(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3) {
    // The class has virtual functions and so a hidden table pointer; the cast confines the
    // clearing to the sockaddr_storage base and leaves that pointer intact.
    std::memset(static_cast<sockaddr_storage*>(this), 0, sizeof(sockaddr_storage));
    if (isMapped(w0, w1, w2)) {
        sockaddr_in v4{};
        v4.sin_family = AF_INET;
        std::memcpy(&v4.sin_addr, &w3, sizeof w3);
        std::memcpy(static_cast<sockaddr_storage*>(this), &v4, sizeof v4);
        return;
    }
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    const uint32_t words[4] = {w0, w1, w2, w3};
    std::memcpy(&v6.sin6_addr, words, sizeof words);
    std::memcpy(static_cast<sockaddr_storage*>(this), &v6, sizeof v6);
}

bool NumericHostText(const sockaddr_storage& address, std::string& text) {
    socklen_t length = address.ss_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
    int error = 0;
    if (!OS::numericHostText(reinterpret_cast<const sockaddr*>(&address), length, text, error))
        return false;
    // "fe80::1%eth0" becomes "fe80::1"; a "%" in first place is left alone.
    size_t scope = text.rfind('%');
    if (scope != std::string::npos && scope >= 1)
        text.resize(scope);
    if (text.size() > kMaxHostText)
        text.resize(kMaxHostText);
    return true;
}

std::string CFenSockAddrStorage::ToString() const {
    std::string text;
    if (ss_family == AF_INET || ss_family == AF_INET6)
        NumericHostText(*this, text);
    return text;
}

std::u16string CFenSockAddrStorage::ToWString() const { return widenBytes(ToString()); }

bool CFenSockAddrStorage::GetIPv4Address(uint32_t& address) const {
    // The four bytes after family and port: sin_addr for IPv4, sin6_flowinfo for IPv6.
    std::memcpy(&address, reinterpret_cast<const uint8_t*>(static_cast<const sockaddr_storage*>(this)) + offsetof(sockaddr_in, sin_addr), sizeof address);
    return true;
}

bool CFenSockAddrStorage::GetIPv6Address(uint8_t (&address)[16]) const {
    std::memset(address, 0, sizeof address);
    if (ss_family == AF_INET6) {
        std::memcpy(address, &reinterpret_cast<const sockaddr_in6*>(static_cast<const sockaddr_storage*>(this))->sin6_addr, sizeof address);
    } else if (ss_family == AF_INET) {
        address[10] = 0xFF;
        address[11] = 0xFF;
        std::memcpy(address + 12, &reinterpret_cast<const sockaddr_in*>(static_cast<const sockaddr_storage*>(this))->sin_addr, 4);
    }
    return true;
}
