#pragma once

#include <jni.h>

#include <string>
#include <utility>

// The bridge between native code and the Java host: the JavaVM handed over by
// JNI_OnLoad, the environment of the calling thread, static method lookup, string
// conversion and local reference clean-up. With no JavaVM every lookup reports missing.
namespace engine::jni {

// Keeps the JavaVM (JNI_OnLoad, or a test that creates one); null forgets it.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The environment of the calling thread, attaching the thread when needed; null when
// there is no JavaVM.
JNIEnv* currentEnv();

// A static method found on a host class, with the environment of the calling thread. cls
// is a global reference that the bridge keeps: the holder owns nothing.
struct StaticMethod {
    JNIEnv* env = nullptr;
    jclass cls = nullptr;
    jmethodID method = nullptr;
};

// Finds classPath ("a/b/C") and its static method; false when there is no JavaVM or the
// class or method is missing (the pending Java exception is cleared, nothing is thrown).
// A class and a method are looked up once for the JavaVM and kept (the class as a global
// reference, released when the JavaVM is forgotten or replaced); what is missing is looked
// up again on the next call. Called on the engine thread only.
bool findStaticMethod(const char* classPath, const char* name, const char* signature, StaticMethod& out);

// UTF-8 text to a new Java string (local reference), and back. Conversion goes through
// UTF-16, so NUL characters and characters outside the basic plane survive both ways;
// malformed UTF-8 becomes U+FFFD.
jstring newStringUTF8(JNIEnv* env, const std::string& text);
std::string toStdString(JNIEnv* env, jstring text);

// The UTF-8 <-> UTF-16 conversions used above.
std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const std::u16string& text);

// True (and the exception cleared, after a log line with tag) when a Java exception is pending.
bool clearException(JNIEnv* env, const char* tag);

// Deletes a local reference when it goes out of scope.
template <class T>
class LocalRef {
public:
    LocalRef() = default;
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef(LocalRef&& o) noexcept : env_(o.env_), ref_(std::exchange(o.ref_, nullptr)) {}
    LocalRef& operator=(LocalRef&& o) noexcept {
        if (this != &o) {
            reset();
            env_ = o.env_;
            ref_ = std::exchange(o.ref_, nullptr);
        }
        return *this;
    }
    ~LocalRef() { reset(); }

    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }
    void reset() {
        if (env_ && ref_) env_->DeleteLocalRef(ref_);
        ref_ = nullptr;
    }

private:
    JNIEnv* env_ = nullptr;
    T ref_ = nullptr;
};

}  // namespace engine::jni
