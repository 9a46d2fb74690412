// Counted pointer to a tree node or a DOM record (anything with ref and deref) that converts from raw
// and derived pointers, as the DOM operations hand nodes around; holding one keeps the object alive.
#pragma once

#include <cstddef>
#include <utility>

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* pointer)
        : m_pointer(pointer)
    {
        if (pointer)
            pointer->ref();
    }
    RefPtr(const RefPtr& other)
        : RefPtr(other.m_pointer)
    {
    }
    RefPtr(RefPtr&& other) noexcept
        : m_pointer(std::exchange(other.m_pointer, nullptr))
    {
    }
    template <typename U>
    RefPtr(const RefPtr<U>& other)
        : RefPtr(other.get())
    {
    }
    template <typename U>
    RefPtr(RefPtr<U>&& other) noexcept
        : m_pointer(other.releaseRef())
    {
    }
    ~RefPtr()
    {
        if (m_pointer)
            m_pointer->deref();
    }

    RefPtr& operator=(RefPtr other) noexcept
    {
        std::swap(m_pointer, other.m_pointer);
        return *this;
    }

    T* get() const { return m_pointer; }
    T* operator->() const { return m_pointer; }
    T& operator*() const { return *m_pointer; }
    explicit operator bool() const { return m_pointer; }

    // Hands the reference to the caller and clears this pointer.
    T* releaseRef() { return std::exchange(m_pointer, nullptr); }

    void clear() { RefPtr().swap(*this); }
    void swap(RefPtr& other) noexcept { std::swap(m_pointer, other.m_pointer); }

private:
    template <typename U> friend RefPtr<U> adoptRef(U*);
    struct Adopt {};
    RefPtr(T* pointer, Adopt)
        : m_pointer(pointer)
    {
    }

    T* m_pointer = nullptr;
};

// Takes over a reference the caller already owns.
template <typename T>
RefPtr<T> adoptRef(T* pointer)
{
    return RefPtr<T>(pointer, typename RefPtr<T>::Adopt());
}

template <typename T, typename U>
bool operator==(const RefPtr<T>& a, const U* b) { return a.get() == b; }
template <typename T, typename U>
bool operator!=(const RefPtr<T>& a, const U* b) { return a.get() != b; }
template <typename T>
bool operator==(const RefPtr<T>& a, std::nullptr_t) { return !a.get(); }
template <typename T>
bool operator!=(const RefPtr<T>& a, std::nullptr_t) { return a.get(); }
