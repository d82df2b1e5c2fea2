/*
 * Keeps a shared object alive by holding one count on it for as long as the handle points to it.
 * Copies add a count and moves carry it over. Assignments build a temporary and swap with it, so
 * the old object is released when the temporary dies, after the new one is already held.
 */
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace engine {

// Owning handle to a Ref-counted object.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Adds a count of its own, so wrapping a pointer that came from detach() leaves one count too
    // many unless the caller releases the one it took over.
    RefPtr(T* object) : object_(object) { retain(); }
    RefPtr(const RefPtr& other) : object_(other.object_) { retain(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(const RefPtr<U>& other) : object_(other.get()) {
        retain();
    }
    // Goes through detach because RefPtr<U> is a different class, whose object_ is private here;
    // the count passes over unchanged.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(RefPtr<U>&& other) noexcept : object_(other.detach()) {}
    ~RefPtr() { releaseHeld(); }

    RefPtr& operator=(const RefPtr& other) {
        if (this != &other) {
            RefPtr(other).swap(*this);
        }
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        RefPtr(std::move(other)).swap(*this);
        return *this;
    }
    // Assigning the object already held needs no check: its count goes from 1 to 2 and back to 1,
    // never through 0.
    RefPtr& operator=(T* object) {
        RefPtr(object).swap(*this);
        return *this;
    }

    void swap(RefPtr& other) noexcept { std::swap(object_, other.object_); }
    void reset() { RefPtr().swap(*this); }
    // Gives up ownership without releasing; the caller takes over the reference.
    T* detach() { return std::exchange(object_, nullptr); }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.object_ == b.object_; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.object_ == b; }

private:
    void retain() {
        if (object_) {
            object_->retain();
        }
    }
    void releaseHeld() {
        if (object_) {
            std::exchange(object_, nullptr)->release();
        }
    }

    T* object_ = nullptr;
};

// Allocates a Ref-counted object and hands it to its first owner.
template <class T, class... Args> RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

} // namespace engine
