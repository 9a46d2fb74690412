// Intrusive reference count; the object is made with one reference and deleted at the last.
#pragma once

namespace WTF {

class RefCountedBase {
public:
    void ref() { ++m_refCount; }
    int refCount() const { return m_refCount; }

protected:
    RefCountedBase() = default;
    RefCountedBase(const RefCountedBase&) = delete;
    RefCountedBase& operator=(const RefCountedBase&) = delete;
    ~RefCountedBase() = default;

    // True when the last reference went.
    bool derefBase() { return --m_refCount == 0; }

private:
    int m_refCount = 1;
};

template <typename T>
class RefCounted : public RefCountedBase {
public:
    void deref() {
        if (derefBase())
            delete static_cast<T*>(this);
    }

protected:
    RefCounted() = default;
    ~RefCounted() = default;
};

}  // namespace WTF

using WTF::RefCounted;
