#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace engine {

// Base of every reference-counted object. A new object starts with one reference,
// which the RefPtr made by create() adopts.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) : refCount_(1) {}
    Ref& operator=(const Ref&) { return *this; }
    virtual ~Ref() = default;

    void retain() const { ++refCount_; }
    void release() const {
        if (--refCount_ == 0) delete this;
    }
    uint32_t referenceCount() const { return refCount_; }

private:
    mutable uint32_t refCount_ = 1;
};

// Owning intrusive pointer. Adopts the creation reference with RefPtr::adopt,
// retains otherwise; a plain pointer stays a non-owning back-reference.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : p_(o.p_) {
        if (p_) p_->retain();
    }
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : p_(o.get()) {
        if (p_) p_->retain();
    }
    template <class U>
    RefPtr(RefPtr<U>&& o) noexcept : p_(o.detach()) {}
    ~RefPtr() {
        if (p_) p_->release();
    }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    // Takes over a reference the caller already owns (a fresh object's first one).
    static RefPtr adopt(T* p) {
        RefPtr r;
        r.p_ = p;
        return r;
    }
    // Gives up ownership without releasing.
    T* detach() { return std::exchange(p_, nullptr); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.p_ == b.p_; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) { return a.p_ == nullptr; }

private:
    T* p_ = nullptr;
};

// Builds a T and adopts its first reference. Classes with an init step wrap this in
// their own static create(), which returns null when init fails.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

template <class T, class U>
RefPtr<T> dynamicRefCast(const RefPtr<U>& p) {
    return RefPtr<T>(dynamic_cast<T*>(p.get()));
}

// Boxed payloads for notifications and containers of objects.
class Integer : public Ref {
public:
    explicit Integer(int32_t v) : value_(v) {}
    static RefPtr<Integer> create(int32_t v) { return makeRef<Integer>(v); }
    int32_t value() const { return value_; }

private:
    int32_t value_;
};

class Bool : public Ref {
public:
    explicit Bool(bool v) : value_(v) {}
    static RefPtr<Bool> create(bool v) { return makeRef<Bool>(v); }
    bool value() const { return value_; }

private:
    bool value_;
};

class Float : public Ref {
public:
    explicit Float(float v) : value_(v) {}
    static RefPtr<Float> create(float v) { return makeRef<Float>(v); }
    float value() const { return value_; }

private:
    float value_;
};

class String : public Ref {
public:
    explicit String(std::string v) : value_(std::move(v)) {}
    static RefPtr<String> create(std::string v) { return makeRef<String>(std::move(v)); }
    const std::string& value() const { return value_; }
    const char* c_str() const { return value_.c_str(); }

private:
    std::string value_;
};

}  // namespace engine
