// Base of the counted records that are not tree nodes: the count starts at 1, and the release
// that finds it at 1 destroys the object.
#pragma once

template <typename T>
class RefCounted {
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    void ref() { ++m_refCount; }
    void deref()
    {
        if (m_refCount == 1)
            delete static_cast<T*>(this);
        else
            --m_refCount;
    }
    int refCount() const { return m_refCount; }

protected:
    RefCounted() = default;
    ~RefCounted() = default;

private:
    int m_refCount = 1;
};
