// The records of the signing exchange with the command-handler service.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ipc/serializer.h"

// The longest signature that goes into the SA_SG header: with "SA_SG: " and the line end it
// stays within the 8 KiB that web servers take for one header line.
constexpr size_t kMaxSignatureBytes = 8000;

struct _CERT_ID_BASE64 : ISerializable {
    bool Load(ISerializer* serializer) override;
    bool Save(ISerializer* serializer) override;

    std::u16string issuer;
    std::u16string serialNumber;
};

// The request: the bytes to sign, then the certificate identifiers, then value.
struct tagSASignData : ISerializable {
    bool Load(ISerializer* serializer) override;
    bool Save(ISerializer* serializer) override;

    int32_t value = 0;
    std::string data;
    _CERT_ID_BASE64 certId;
};

// The reply: the signature and the flag (0 makes the answer "new"). Load is false when the flag item
// is not 4 bytes long; a signature item that is no narrow text (CSerializer::ReadNarrow) throws
// kind 0, one longer than kMaxSignatureBytes and its terminator unread.
struct tagSASignDataRet : ISerializable {
    bool Load(ISerializer* serializer) override;
    bool Save(ISerializer* serializer) override;

    std::string signature;
    int32_t flag = 0;
};

// The bytes to sign: the body, then the request number as 4 little-endian bytes when it is given.
std::string SignedBytes(const std::string& body, const char* requestNumber);
