#pragma once

#include <exception>
#include <utility>

#include "engine/base/Log.h"

// Every JNI entry point runs its body through guarded(): no C++ exception may cross into
// the JavaVM, so one that escapes is logged and the entry answers its default.
namespace engine::jni {

template <class R, class F>
R guarded(const char* entry, R fallback, F&& body) {
    try {
        return std::forward<F>(body)();
    } catch (const std::exception& e) {
        ENGINE_LOGE("jni", "%s: %s", entry, e.what());
    } catch (...) {
        ENGINE_LOGE("jni", "%s: unknown exception", entry);
    }
    return fallback;
}

template <class F>
void guarded(const char* entry, F&& body) {
    guarded(entry, 0, [&] {
        std::forward<F>(body)();
        return 0;
    });
}

}  // namespace engine::jni
