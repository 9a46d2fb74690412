// Smart pointer over an object with its own reference count (ref/deref).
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
    explicit CountedPtr(T* object) : m_object(object) {
        if (object)
            object->ref();
    }
    CountedPtr(const CountedPtr& other) : CountedPtr(other.m_object) {}
    CountedPtr(CountedPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <typename U>
    CountedPtr(CountedPtr<U>&& other) noexcept : m_object(other.leakRef()) {}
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
    // Gives up the reference without releasing it.
    T* leakRef() { return std::exchange(m_object, nullptr); }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object; }

private:
    T* m_object = nullptr;
};

template <typename T>
CountedPtr<T> adoptCounted(T* object) {
    return CountedPtr<T>::adopt(object);
}

}  // namespace WTF

using WTF::adoptCounted;
using WTF::CountedPtr;
