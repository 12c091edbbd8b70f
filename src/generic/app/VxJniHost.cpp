/*
 * Calls a static Java method and turns its answer into a VxHostResult. The signature text drives
 * the work: the character after ')' picks the JNI call, and an object answer becomes a string or a
 * point. A call that throws still counts as made and leaves the caller's result untouched.
 */
#include <cstring>

#include "engine/jni/JniBridge.h"
#include "generic/app/VxHost.h"

namespace jni = engine::jni;

namespace {

constexpr const char* kTag = "VxJniHost";

// The return type of a JNI method signature: what follows ')'.
const char* returnType(const char* signature) {
    // For "(I)Z" this yields "Z"; a signature without ')' is treated as returning void.
    const char* close = std::strchr(signature, ')');
    return close ? close + 1 : "V";
}

// Writes out only after both int fields are found, so a failed read leaves it unchanged.
bool readPoint(JNIEnv* env, jobject point, VxHostPoint& out) {
    if (!point) return false;
    jni::LocalRef<jclass> cls(env, env->GetObjectClass(point));
    jfieldID fx = env->GetFieldID(cls.get(), "x", "I");
    // A failed lookup leaves a Java exception pending, which has to be cleared before further JNI
    // calls.
    if (jni::clearException(env, kTag) || !fx) return false;
    jfieldID fy = env->GetFieldID(cls.get(), "y", "I");
    if (jni::clearException(env, kTag) || !fy) return false;
    out.x = env->GetIntField(point, fx);
    out.y = env->GetIntField(point, fy);
    return true;
}

}  // namespace

bool VxJniHost::callStatic(const char* classPath, const char* method, const char* signature,
                           const std::vector<VxHostArgument>& args, VxHostResult* result) {
    jni::StaticMethod m;
    if (!jni::findStaticMethod(classPath, method, signature, m)) return false;
    JNIEnv* env = m.env;

    // Owns the Java strings whose raw references go into values, so it must live until the call
    // has returned.
    std::vector<jni::LocalRef<jstring>> strings;
    strings.reserve(args.size());
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        // The slot is filled by the argument's own type, so the caller must keep args in step with
        // the signature.
        if (const int32_t* n = std::get_if<int32_t>(&args[i])) {
            values[i].i = *n;
        } else {
            strings.emplace_back(env, jni::newStringUTF8(env, std::get<std::string>(args[i])));
            values[i].l = strings.back().get();
        }
    }

    const char* type = returnType(signature);
    VxHostResult answer;
    switch (type[0]) {
        case 'I': answer = int32_t(env->CallStaticIntMethodA(m.cls, m.method, values.data())); break;
        case 'Z': answer = env->CallStaticBooleanMethodA(m.cls, m.method, values.data()) != JNI_FALSE; break;
        case 'F': answer = float(env->CallStaticFloatMethodA(m.cls, m.method, values.data())); break;
        case 'L': {
            jni::LocalRef<jobject> obj(env, env->CallStaticObjectMethodA(m.cls, m.method, values.data()));
            if (jni::clearException(env, kTag)) return true;
            if (std::strcmp(type, "Ljava/lang/String;") == 0) {
                if (obj) answer = jni::toStdString(env, static_cast<jstring>(obj.get()));
            } else {
                // Every object type other than String is read as a point.
                VxHostPoint p;
                if (readPoint(env, obj.get(), p)) answer = p;
            }
            break;
        }
        default: env->CallStaticVoidMethodA(m.cls, m.method, values.data()); break;
    }
    // A method that threw answers nothing; the caller keeps its default.
    if (jni::clearException(env, kTag)) return true;
    // A null string or an unreadable point also gets here, and replaces the caller's value with
    // the empty alternative.
    if (result) *result = std::move(answer);
    return true;
}
