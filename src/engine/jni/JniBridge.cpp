/*
 * Keeps one JavaVM pointer for the process and builds on it thread environments, cached static
 * method lookups and string conversions. findStaticMethod takes its environment from currentEnv,
 * gets the class through findClass, then the method id from the cache or from Java. setJavaVM
 * empties that cache before it changes the pointer, because nothing found in one JavaVM is valid
 * in another. The pointer and the cache are shared without a lock, so calls that touch them must
 * keep to one thread. Strings go through UTF-16 in both directions, using the two conversion
 * functions here.
 */
#include "engine/jni/JniBridge.h"

#include <string>
#include <unordered_map>

#include "engine/base/Log.h"

namespace engine::jni {
namespace {

JavaVM* g_vm = nullptr;

// What was found for the current JavaVM: classes by path (global references), and method
// ids by class path, name and signature.
struct LookupCache {
    std::unordered_map<std::string, jclass> classes;
    std::unordered_map<std::string, jmethodID> methods;
};

// Built on first use, so it does not depend on the order in which globals are initialised.
LookupCache& cache() {
    static LookupCache c;
    return c;
}

// The calling thread's environment of the current JavaVM when it is attached (never attaches).
JNIEnv* attachedEnv() {
    JNIEnv* env = nullptr;
    if (!g_vm || g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return env;
}

// Releases the cached classes through the environment of the JavaVM they belong to (when
// this thread is not attached to it, the references stay with that JavaVM).
void forgetLookups(JNIEnv* env) {
    LookupCache& c = cache();
    if (env) {
        for (auto& entry : c.classes) env->DeleteGlobalRef(entry.second);
    }
    // The entries go even when env is null: ids and references of a former JavaVM must not be
    // found under the next one.
    c.classes.clear();
    c.methods.clear();
}

// Returns the cache's global reference, which callers must not delete. A failed lookup stores
// nothing, so the next call asks Java again.
jclass findClass(JNIEnv* env, const char* classPath) {
    LookupCache& c = cache();
    if (auto it = c.classes.find(classPath); it != c.classes.end()) return it->second;
    jclass local = env->FindClass(classPath);
    if (!local) {
        // A failed FindClass leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        env->ExceptionClear();
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    // A local reference lives until control returns to Java, which may be never on a native
    // thread, so it is deleted at once.
    env->DeleteLocalRef(local);
    if (global) c.classes.emplace(classPath, global);
    return global;
}

// Writes one code point as one to four bytes, the first carrying the length and the others six
// bits each. U+20AC takes the three-byte branch and gives E2 82 AC. Surrogates are not checked
// here; utf16ToUtf8 replaces them first.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

void setJavaVM(JavaVM* vm) {
    if (vm == g_vm) return;
    // Must come before the assignment: attachedEnv reads g_vm, and the old references can be
    // deleted only through the JavaVM that made them.
    forgetLookups(attachedEnv());
    g_vm = vm;
}
JavaVM* javaVM() { return g_vm; }

JNIEnv* currentEnv() {
    if (!g_vm) return nullptr;
    JNIEnv* env = nullptr;
    jint rc = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    // Only a detached thread is attached; another failure, such as an unsupported version, yields
    // null.
    if (rc == JNI_EDETACHED) {
        if (g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    } else if (rc != JNI_OK) {
        return nullptr;
    }
    return env;
}

bool clearException(JNIEnv* env, const char* tag) {
    if (!env || !env->ExceptionCheck()) return false;
    // A null tag clears the exception without logging.
    if (tag) ENGINE_LOGW(tag, "Java exception cleared");
    env->ExceptionClear();
    return true;
}

bool findStaticMethod(const char* classPath, const char* name, const char* signature, StaticMethod& out) {
    JNIEnv* env = currentEnv();
    if (!env || !classPath || !name || !signature) return false;
    jclass cls = findClass(env, classPath);
    if (!cls) return false;
    // The signature is part of the key so that overloads stay apart: "a/b/C", "run" and "()V" give
    // "a/b/C.run()V".
    std::string key = std::string(classPath) + '.' + name + signature;
    jmethodID method = nullptr;
    LookupCache& c = cache();
    if (auto it = c.methods.find(key); it != c.methods.end()) {
        method = it->second;
    } else {
        method = env->GetStaticMethodID(cls, name, signature);
        if (!method) {
            env->ExceptionClear();
            return false;
        }
        // A method id is valid only while its class is loaded, which the cached global reference
        // ensures.
        c.methods.emplace(std::move(key), method);
    }
    // out is written only on success; after false it still holds what the caller had in it.
    out.env = env;
    out.cls = cls;
    out.method = method;
    return true;
}

// Reads a lead byte, takes the sequence length from its high bits, then checks the whole sequence.
// A bad one gives U+FFFD and advances a single byte, so decoding picks up at the next possible
// start: C3 28 becomes U+FFFD followed by "(".
std::u16string utf8ToUtf16(const std::string& text) {
    std::u16string out;
    // Enough for any input, since no sequence gives more UTF-16 units than it has bytes.
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char b = s[i];
        char32_t c = 0xFFFD;
        size_t len = 1;
        if (b < 0x80) {
            c = b;
        } else if ((b >> 5) == 0x6) {
            len = 2;
        } else if ((b >> 4) == 0xE) {
            len = 3;
        } else if ((b >> 3) == 0x1E) {
            len = 4;
        }
        if (len > 1) {
            bool ok = i + len <= n;
            // Keeps the payload bits of the lead byte: for len 3 the mask is 0x0F.
            char32_t v = b & (0x7F >> len);
            for (size_t k = 1; ok && k < len; ++k) {
                if ((s[i + k] & 0xC0) != 0x80) ok = false;
                else v = (v << 6) | (s[i + k] & 0x3F);
            }
            // Smallest value allowed for each length, which refuses overlong forms: C0 80 decodes
            // to 0, below 0x80, and is rejected.
            static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
            if (ok && v >= minimum[len] && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
                c = v;
            } else {
                c = 0xFFFD;
                len = 1;
            }
        }
        // Beyond the basic plane a surrogate pair is needed. U+1F600 leaves 0xF600, whose upper
        // bits give D83D and lower ten bits DE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
        i += len;
    }
    return out;
}

std::string utf16ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Reverses the split in utf8ToUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // an unpaired surrogate
        }
        appendUtf8(out, c);
    }
    return out;
}

jstring newStringUTF8(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    std::u16string u = utf8ToUtf16(text);
    // NewString takes UTF-16 with a length; NewStringUTF would expect Java's modified UTF-8 and
    // stop at a NUL.
    jstring s = env->NewString(reinterpret_cast<const jchar*>(u.data()), static_cast<jsize>(u.size()));
    if (!s) env->ExceptionClear();
    return s;
}

std::string toStdString(JNIEnv* env, jstring text) {
    if (!env || !text) return std::string();
    jsize len = env->GetStringLength(text);
    std::u16string u(static_cast<size_t>(len), u'\0');
    env->GetStringRegion(text, 0, len, reinterpret_cast<jchar*>(u.data()));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return std::string();
    }
    return utf16ToUtf8(u);
}

}  // namespace engine::jni
