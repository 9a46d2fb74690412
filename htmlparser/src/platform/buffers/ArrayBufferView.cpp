/*
 * Keeps a view in its buffer's list for as long as it holds a reference to that buffer, from
 * construction until neuter() or destruction.
 */
#include "platform/buffers/ArrayBufferView.h"

#include <utility>

namespace WTF {

// m_baseAddress is declared before m_buffer, so it is computed before the parameter is moved from.
ArrayBufferView::ArrayBufferView(CountedPtr<ArrayBuffer> buffer, unsigned byteOffset, unsigned length)
    : m_baseAddress(buffer ? static_cast<char*>(buffer->data()) + byteOffset : nullptr),
      m_byteOffset(byteOffset),
      m_buffer(std::move(buffer)),
      m_length(length) {
    if (m_buffer)
        m_buffer->addView(this);
}

ArrayBufferView::~ArrayBufferView() {
    if (m_buffer)
        m_buffer->removeView(this);
}

void ArrayBufferView::neuter() {
    if (m_buffer) {
        // Unlinks first, because dropping the reference may destroy the buffer.
        m_buffer->removeView(this);
        m_buffer = nullptr;
    }
    m_byteOffset = 0;
    m_length = 0;
}

}  // namespace WTF
