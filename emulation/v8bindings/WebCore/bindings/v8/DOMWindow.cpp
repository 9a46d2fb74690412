/*
 * Keeps a window's lazily made frame members and its listener registrations, and counts the live
 * windows. Each registration sits in an ordered vector, which holds a reference to it, while its
 * key sits in a hash set that answers duplicate checks; adding and removing must change both
 * together. Members are made with the window's current frame and are cut from it by
 * disconnectFrame or when the window is destroyed.
 */
#include "WebCore/bindings/v8/DOMWindow.h"

#include "dom/EventListener.h"
#include "dom/ListenerRegistration.h"

namespace WebCore {

namespace {
int liveWindows = 0;

template <typename T>
T* ensure(T*& member, PageFrame* frame) {
    if (!member)
        member = new T(frame);
    return member;
}

template <typename T>
void release(T*& member) {
    // The member is cleared before the object is let go, so code run by the last deref finds no
    // stale pointer here. Others may still hold the object, hence the frame is cut first.
    if (T* object = member) {
        member = nullptr;
        object->disconnectFrame();
        object->deref();
    }
}
}  // namespace

DOMWindow* DOMWindow::create(PageFrame* frame) { return new DOMWindow(frame); }

DOMWindow::DOMWindow(PageFrame* frame) : m_frame(frame) { ++liveWindows; }

DOMWindow::~DOMWindow() {
    // The list is emptied into a local and the set cleared first, so anything run by a deref below
    // sees a window without registrations.
    std::vector<ListenerRegistration*> registrations;
    registrations.swap(m_registrations);
    m_registered.clear();
    for (ListenerRegistration* registration : registrations) {
        registration->setRemoved();
        registration->deref();
    }
    release(m_location);
    release(m_navigator);
    release(m_history);
    release(m_screen);
    --liveWindows;
}

int DOMWindow::liveCount() { return liveWindows; }

void DOMWindow::disconnectFrame() {
    m_frame = nullptr;
    // m_navigator has a type of its own and cannot join this list. A member first requested after
    // this point is made with a null frame.
    for (FrameBoundObject* member : {m_screen, m_history, m_location}) {
        if (member)
            member->disconnectFrame();
    }
    if (m_navigator)
        m_navigator->disconnectFrame();
}

FrameBoundObject* DOMWindow::screen() { return ensure(m_screen, m_frame); }
FrameBoundObject* DOMWindow::history() { return ensure(m_history, m_frame); }
FrameBoundObject* DOMWindow::location() { return ensure(m_location, m_frame); }
Navigator* DOMWindow::navigator() { return ensure(m_navigator, m_frame); }

DOMWindow::RegistrationKey DOMWindow::keyOf(const ListenerRegistration* registration) {
    // Event types are compared by impl pointer, which relies on interning to give equal names one
    // pointer.
    return {registration->eventType().impl(), registration->listener(), registration->useCapture()};
}

void DOMWindow::removeAt(size_t index) {
    // The key is read and both containers are updated while the registration is still referenced,
    // since the final deref may destroy it.
    ListenerRegistration* registration = m_registrations[index];
    m_registered.erase(keyOf(registration));
    m_registrations.erase(m_registrations.begin() + static_cast<std::ptrdiff_t>(index));
    registration->setRemoved();
    registration->deref();
}

void DOMWindow::addEventListener(const InternedString& eventType, EventListener* listener, bool useCapture) {
    if (!listener)
        return;
    // With registrations A, B, C, adding A again gives B, C, A.
    if (m_registered.count({eventType.impl(), listener, useCapture}))
        removeEventListener(eventType, listener, useCapture);
    listener->ref();
    // Registered in both the list and the set, or in neither, the record released.
    ListenerRegistration* made = ListenerRegistration::create(eventType, listener, useCapture);
    try {
        m_registrations.push_back(made);
    } catch (...) {
        made->deref();
        throw;
    }
    try {
        m_registered.insert(keyOf(made));
    } catch (...) {
        // The new record is still the last element, so pop_back takes out exactly that one.
        m_registrations.pop_back();
        made->deref();
        throw;
    }
}

void DOMWindow::removeEventListener(const InternedString& eventType, EventListener* listener, bool useCapture) {
    if (!m_registered.count({eventType.impl(), listener, useCapture}))
        return;
    for (size_t i = 0; i < m_registrations.size(); ++i) {
        ListenerRegistration* registration = m_registrations[i];
        if (registration->eventType().impl() == eventType.impl() && registration->listener() == listener &&
            registration->useCapture() == useCapture) {
            removeAt(i);
            return;
        }
    }
}

void DOMWindow::setAttributeEventListener(const InternedString& eventType, EventListener* listener) {
    removeAttributeEventListener(eventType);
    if (listener)
        addEventListener(eventType, listener, false);
}

void DOMWindow::removeAttributeEventListener(const InternedString& eventType) {
    for (size_t i = 0; i < m_registrations.size(); ++i) {
        ListenerRegistration* registration = m_registrations[i];
        if (registration->eventType().impl() == eventType.impl() && registration->listener()->isAttribute()) {
            removeAt(i);
            return;
        }
    }
}

EventListener* DOMWindow::getAttributeEventListener(const InternedString& eventType) const {
    for (ListenerRegistration* registration : m_registrations) {
        if (registration->eventType().impl() == eventType.impl() && registration->listener()->isAttribute())
            return registration->listener();
    }
    return nullptr;
}

bool DOMWindow::dispatchEvent(Event*) { return true; }

}  // namespace WebCore
