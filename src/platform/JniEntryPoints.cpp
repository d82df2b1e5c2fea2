// Entry points the Java side calls: the library load, and the activity's renderer each time
// its drawing surface is created.

#include "platform/ActivityAccessor.h"
#include "platform/JniActivityHost.h"
#include "platform/NativeRenderer.h"

#include <memory>

// Keeps the virtual machine for the bridge: from here on every ActivityAccessor call goes to
// the Java activity.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    platform::ActivityAccessor::setHost(std::make_shared<platform::JniActivityHost>(vm));
    return JNI_VERSION_1_4;
}

// jp.zuvelka.mizolo.MizoloRenderer.nativeInit(int width, int height), the surface's size in
// pixels: the first call starts the app, a later one (a new graphics context) reloads the
// graphics state and every picture.
extern "C" JNIEXPORT void JNICALL Java_jp_zuvelka_mizolo_MizoloRenderer_nativeInit(
    JNIEnv* /*env*/, jclass /*renderer*/, jint width, jint height) {
    platform::NativeRenderer::surfaceCreated(width, height);
}
