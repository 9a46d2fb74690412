/*
 * Writes and reads the signing records as a sequence of serializer items, so Load must take the
 * items in the order in which Save put them, and both must change together. The request nests the
 * certificate record between its data and its number.
 */
#include "signing/sign_records.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// A narrow-text item: the bytes and one zero byte.
void writeNarrow(CSerializer* items, const std::string& text) {
    std::string withTerminator = text + '\0';
    items->WriteBytes(withTerminator.data(), static_cast<uint32_t>(withTerminator.size()));
}

// Read the way atoi reads: blanks and a sign, digits up to the first other character; a value
// beyond 32 bits is held at the nearest limit.
int32_t requestNumberValue(const char* text) {
    // strtoll itself stops at the 64-bit limits, so even a longer run of digits ends at INT_MAX or
    // INT_MIN below. "12x" gives 12, and a text without digits gives 0.
    long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int32_t>(value);
}

}  // namespace

bool _CERT_ID_BASE64::Load(ISerializer* serializer) {
    serializer->GetSerializer()->ReadWString(issuer);
    serializer->GetSerializer()->ReadWString(serialNumber);
    return true;
}

bool _CERT_ID_BASE64::Save(ISerializer* serializer) {
    serializer->GetSerializer()->WriteWString(issuer);
    serializer->GetSerializer()->WriteWString(serialNumber);
    return true;
}

bool tagSASignData::Load(ISerializer* serializer) {
    serializer->GetSerializer()->ReadNarrowBytes(data);
    certId.Load(serializer);
    serializer->GetSerializer()->ReadInt(value);
    return true;
}

bool tagSASignData::Save(ISerializer* serializer) {
    writeNarrow(serializer->GetSerializer(), data);
    certId.Save(serializer);
    serializer->GetSerializer()->WriteInt(value);
    return true;
}

bool tagSASignDataRet::Load(ISerializer* serializer) {
    CSerializer* items = serializer->GetSerializer();
    // The bound counts the terminator, hence one more than the longest signature.
    items->ReadNarrow(signature, kMaxSignatureBytes + 1);
    if (items->PeekItemLength() != sizeof flag)
        return false;
    items->ReadInt(flag);
    return true;
}

bool tagSASignDataRet::Save(ISerializer* serializer) {
    writeNarrow(serializer->GetSerializer(), signature);
    serializer->GetSerializer()->WriteInt(flag);
    return true;
}

std::string SignedBytes(const std::string& body, const char* requestNumber) {
    std::string bytes = body;
    // A null or empty number adds nothing, whereas "0" adds four zero bytes.
    if (requestNumber && *requestNumber) {
        auto value = static_cast<uint32_t>(requestNumberValue(requestNumber));
        // Lowest byte first, whatever the machine's byte order: "258" appends 02 01 00 00, and
        // "-1" appends FF four times.
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    }
    return bytes;
}
