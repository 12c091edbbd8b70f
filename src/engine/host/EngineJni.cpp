// JNI entry points of the engine's renderer: the Java class
// org.sudokucore.engine.EngineRenderer declares them as static native methods:
//   static native void nativeFrame();
//   static native boolean nativeFrameChanged();   // whether the last nativeFrame drew
//   static native void nativeTouchesBegin(int[] ids, float[] xs, float[] ys);
//   static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
//   static native void nativeTouchesEnd(int[] ids, float[] xs, float[] ys);
//   static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
//   static native void nativePause();
//   static native void nativeResume();
//   static native int nativeFrameWidth();
//   static native int nativeFrameHeight();
//   static native boolean nativeReadFrame(int[] argb);   // top row first, 0xAARRGGBB
//   static native boolean nativeSimulateSurfaceLoss();
//   static native double nativeAnimationInterval();
#include <jni.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/Director.h"
#include "engine/host/EngineHost.h"
#include "engine/render/GLView.h"

namespace {

using TouchEntry = void (*)(int, const int*, const float*, const float*);

// Copies the three arrays (the shortest length wins) and calls entry.
void touches(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys, TouchEntry entry) {
    if (!env || !ids || !xs || !ys) return;
    jsize n = std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys)});
    if (n <= 0) return;
    std::vector<jint> id(n);
    std::vector<jfloat> x(n), y(n);
    env->GetIntArrayRegion(ids, 0, n, id.data());
    env->GetFloatArrayRegion(xs, 0, n, x.data());
    env->GetFloatArrayRegion(ys, 0, n, y.data());
    std::vector<int> idCopy(id.begin(), id.end());
    entry(static_cast<int>(n), idCopy.data(), x.data(), y.data());
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_sudokucore_engine_EngineRenderer_nativeFrame(JNIEnv*, jclass) {
    engine::host::frame();
}

JNIEXPORT jboolean JNICALL Java_org_sudokucore_engine_EngineRenderer_nativeFrameChanged(JNIEnv*, jclass) {
    return engine::host::lastFrameChanged() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_sudokucore_engine_EngineRenderer_nativeTouchesBegin(JNIEnv* env, jclass, jintArray ids,
                                                                                    jfloatArray xs, jfloatArray ys) {
    touches(env, ids, xs, ys, engine::host::touchesBegin);
}

JNIEXPORT void JNICALL Java_org_sudokucore_engine_EngineRenderer_nativeTouchesMove(JNIEnv* env, jclass, jintArray ids,
                                                                                   jfloatArray xs, jfloatArray ys) {
    touches(env, ids, xs, ys, engine::host::touchesMove);
}

JNIEXPORT void JNICALL Java_org_sudokucore_engine_EngineRenderer_nativeTouchesEnd(JNIEnv* env, jclass, jintArray ids,
                                                                                  jfloatArray xs, jfloatArray ys) {
    touches(env, ids, xs, ys, engine::host::touchesEnd);
}

JNIEXPORT void JNICALL Java_org_sudokucore_engine_EngineRenderer_nativeTouchesCancel(JNIEnv* env, jclass,
                                                                                     jintArray ids, jfloatArray xs,
                                                                                     jfloatArray ys) {
    touches(env, ids, xs, ys, engine::host::touchesCancel);
}

JNIEXPORT void JNICALL Java_org_sudokucore_engine_EngineRenderer_nativePause(JNIEnv*, jclass) {
    engine::host::pause();
}

JNIEXPORT void JNICALL Java_org_sudokucore_engine_EngineRenderer_nativeResume(JNIEnv*, jclass) {
    engine::host::resume();
}

JNIEXPORT jint JNICALL Java_org_sudokucore_engine_EngineRenderer_nativeFrameWidth(JNIEnv*, jclass) {
    return engine::host::frameWidth();
}

JNIEXPORT jint JNICALL Java_org_sudokucore_engine_EngineRenderer_nativeFrameHeight(JNIEnv*, jclass) {
    return engine::host::frameHeight();
}

JNIEXPORT jboolean JNICALL Java_org_sudokucore_engine_EngineRenderer_nativeReadFrame(JNIEnv* env, jclass,
                                                                                     jintArray argb) {
    if (!env || !argb) return JNI_FALSE;
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    if (!engine::host::readFrameARGB(pixels, w, h)) return JNI_FALSE;
    if (env->GetArrayLength(argb) < static_cast<jsize>(pixels.size())) return JNI_FALSE;
    env->SetIntArrayRegion(argb, 0, static_cast<jsize>(pixels.size()), reinterpret_cast<const jint*>(pixels.data()));
    return JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_org_sudokucore_engine_EngineRenderer_nativeSimulateSurfaceLoss(JNIEnv*, jclass) {
    return engine::host::simulateSurfaceLoss() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jdouble JNICALL Java_org_sudokucore_engine_EngineRenderer_nativeAnimationInterval(JNIEnv*, jclass) {
    return engine::host::animationInterval();
}

}  // extern "C"
