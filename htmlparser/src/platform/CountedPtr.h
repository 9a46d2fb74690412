// Smart pointer over an object with its own reference count (ref/deref); holding one keeps the
// object alive. It converts from raw and derived pointers, as the DOM operations hand nodes around.
#pragma once

#include <cstddef>
#include <utility>

namespace WTF {

template <typename T>
class CountedPtr {
public:
    CountedPtr() = default;
    CountedPtr(std::nullptr_t) {}
    // Adds a reference.
    CountedPtr(T* object) : m_object(object) {
        if (object)
            object->ref();
    }
    CountedPtr(const CountedPtr& other) : CountedPtr(other.m_object) {}
    CountedPtr(CountedPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <typename U>
    CountedPtr(const CountedPtr<U>& other) : CountedPtr(other.get()) {}
    template <typename U>
    CountedPtr(CountedPtr<U>&& other) noexcept : m_object(other.releaseRef()) {}
    ~CountedPtr() {
        if (m_object)
            m_object->deref();
    }

    CountedPtr& operator=(CountedPtr other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    // Takes over the reference the caller holds (a new object's first one).
    static CountedPtr adopt(T* object) {
        CountedPtr pointer;
        pointer.m_object = object;
        return pointer;
    }
    // Hands the reference to the caller and clears this pointer.
    T* releaseRef() { return std::exchange(m_object, nullptr); }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object; }

private:
    T* m_object = nullptr;
};

template <typename T>
CountedPtr<T> adoptRef(T* object) {
    return CountedPtr<T>::adopt(object);
}

template <typename T, typename U>
bool operator==(const CountedPtr<T>& a, const U* b) { return a.get() == b; }
template <typename T, typename U>
bool operator!=(const CountedPtr<T>& a, const U* b) { return a.get() != b; }
template <typename T>
bool operator==(const CountedPtr<T>& a, std::nullptr_t) { return !a.get(); }
template <typename T>
bool operator!=(const CountedPtr<T>& a, std::nullptr_t) { return a.get(); }

}  // namespace WTF

using WTF::adoptRef;
using WTF::CountedPtr;
