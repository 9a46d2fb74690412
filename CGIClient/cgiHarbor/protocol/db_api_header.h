// The header that goes before every database command: who is calling.
#pragma once

#include <cstdint>
#include <string>

#include "ipc/msg_serializer.h"

class CDbApiHeaderContent : public ISerializable {
public:
    bool Load(ISerializer* serializer) override;
    bool Save(ISerializer* serializer) override;
    virtual void Reset();

    int32_t flag = 1;  // 1: the four fields below are present
    int32_t processId = 0;
    int32_t threadId = 0;
    std::u16string modulePath;
    std::u16string extra;
};

class CDbApiHeader {
public:
    static constexpr uint32_t kMagic = 0x0E1A0703;

    CDbApiHeader() : message(u"NULL") {}
    // The calling process, thread and program file, and the caller's text.
    void FillInContent(const char16_t* extraText);

    uint32_t magic = kMagic;
    uint32_t length = 0;
    CMsgSerializer message;
};
