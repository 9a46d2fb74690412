// Base of every view on an ArrayBuffer: ties the view to its buffer at a byte offset and keeps
// it in the buffer's list of views.
#pragma once

#include "platform/CountedPtr.h"
#include "platform/RefCounted.h"
#include "platform/buffers/ArrayBuffer.h"

namespace WTF {

class ArrayBufferView : public RefCounted<ArrayBufferView> {
public:
    // Code 2 belongs to no class.
    enum ViewType {
        TypeInt8 = 0,
        TypeUint8 = 1,
        TypeInt16 = 3,
        TypeUint16 = 4,
        TypeInt32 = 5,
        TypeUint32 = 6,
        TypeFloat32 = 7,
        TypeFloat64 = 8,
        TypeDataView = 9,
    };

    virtual ViewType viewType() const = 0;
    virtual unsigned byteLength() const = 0;
    virtual ~ArrayBufferView();
    // Detaches the view from its buffer; afterwards it has no buffer, offset 0 and length 0.
    virtual void neuter();

    CountedPtr<ArrayBuffer> buffer() const { return m_buffer; }
    void* baseAddress() const { return m_baseAddress; }
    unsigned byteOffset() const { return m_byteOffset; }
    // Elements of a typed array, bytes of a data view.
    unsigned length() const { return m_length; }
    // The next older view on the same buffer.
    ArrayBufferView* nextView() const { return m_nextView; }

protected:
    ArrayBufferView(CountedPtr<ArrayBuffer> buffer, unsigned byteOffset, unsigned length);

private:
    friend class ArrayBuffer;

    void* m_baseAddress;
    unsigned m_byteOffset;
    CountedPtr<ArrayBuffer> m_buffer;
    ArrayBufferView* m_previousView = nullptr;
    ArrayBufferView* m_nextView = nullptr;
    unsigned m_length;
};

}  // namespace WTF

using WTF::ArrayBufferView;
