// Screen, History and Location natives: a count and the page frame they belong to.
#pragma once

#include "platform/RefCounted.h"

class PageFrame;

namespace WebCore {

class FrameBoundObject : public RefCounted<FrameBoundObject> {
public:
    explicit FrameBoundObject(PageFrame* frame) : m_frame(frame) {}
    PageFrame* frame() const { return m_frame; }
    void disconnectFrame() { m_frame = nullptr; }

private:
    PageFrame* m_frame;  // not owned
};

}  // namespace WebCore
