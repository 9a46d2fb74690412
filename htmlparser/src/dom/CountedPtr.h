// Counted pointer to any object with ref() and deref(); holding one keeps the object alive.
#pragma once

#include <cstddef>
#include <utility>

template <typename T>
class CountedPtr {
public:
    // Null by default, through the initializer of the member.
    CountedPtr() = default;
    CountedPtr(std::nullptr_t) {}
    CountedPtr(T* pointer)
        : m_pointer(pointer)
    {
        // Null is stored without a ref, which matches the null check in the destructor.
        if (pointer)
            pointer->ref();
    }
    CountedPtr(const CountedPtr& other)
        : CountedPtr(other.m_pointer)
    {
    }
    // Takes over the other pointer's reference, so the count stays as it is and the emptied source
    // has nothing to deref.
    CountedPtr(CountedPtr&& other) noexcept
        : m_pointer(std::exchange(other.m_pointer, nullptr))
    {
    }
    template <typename U>
    CountedPtr(const CountedPtr<U>& other)
        : CountedPtr(other.get())
    {
    }
    // Goes through releaseRef because CountedPtr<U> is a different class whose m_pointer is
    // private to it.
    template <typename U>
    CountedPtr(CountedPtr<U>&& other) noexcept
        : m_pointer(other.releaseRef())
    {
    }
    ~CountedPtr()
    {
        if (m_pointer)
            m_pointer->deref();
    }

    // The parameter already owns its reference before the swap, so assigning a pointer to itself
    // works. It leaves with the old object and derefs it when it dies.
    CountedPtr& operator=(CountedPtr other) noexcept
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

    // The member is null before the old object is dereffed, so a destructor that reaches back here
    // finds null.
    void clear() { CountedPtr().swap(*this); }
    void swap(CountedPtr& other) noexcept { std::swap(m_pointer, other.m_pointer); }

private:
    template <typename U> friend CountedPtr<U> adoptRef(U*);
    struct Adopt {};
    // The tag selects this constructor, which adds no reference: an object adopted with a count of
    // 1 stays at 1.
    CountedPtr(T* pointer, Adopt)
        : m_pointer(pointer)
    {
    }

    T* m_pointer = nullptr;
};

// Takes over a reference the caller already owns.
template <typename T>
CountedPtr<T> adoptRef(T* pointer)
{
    return CountedPtr<T>(pointer, typename CountedPtr<T>::Adopt());
}

template <typename T, typename U>
bool operator==(const CountedPtr<T>& a, const U* b) { return a.get() == b; }
template <typename T, typename U>
bool operator!=(const CountedPtr<T>& a, const U* b) { return a.get() != b; }
template <typename T>
bool operator==(const CountedPtr<T>& a, std::nullptr_t) { return !a.get(); }
template <typename T>
bool operator!=(const CountedPtr<T>& a, std::nullptr_t) { return a.get(); }
