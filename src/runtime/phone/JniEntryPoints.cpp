// Entry points the Java side calls: the library load, and the activity's renderer: its drawing
// surface created, each frame, the activity's pause and resume, touches and keys. All of them
// reach the one game session through PhoneRuntime.

#include "platform/ActivityAccessor.h"
#include "platform/JniActivityHost.h"
#include "runtime/phone/PhoneRuntime.h"

#include <jni.h>

#include <memory>

using runtime::phone::PhoneRuntime;

// Keeps the virtual machine for the bridge: from here on every ActivityAccessor call goes to
// the Java activity.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    platform::ActivityAccessor::setHost(std::make_shared<platform::JniActivityHost>(vm));
    return JNI_VERSION_1_4;
}

// jp.zuvelka.mizolo.MizoloRenderer.nativeInit(int width, int height), the surface's size in
// pixels: the first call opens the saved folder and starts the app, a later one (a new graphics
// context) reloads the graphics state and every picture.
extern "C" JNIEXPORT void JNICALL Java_jp_zuvelka_mizolo_MizoloRenderer_nativeInit(
    JNIEnv* /*env*/, jclass /*renderer*/, jint width, jint height) {
    PhoneRuntime::surfaceCreated(width, height);
}

// nativeRender(): one frame.
extern "C" JNIEXPORT void JNICALL
Java_jp_zuvelka_mizolo_MizoloRenderer_nativeRender(JNIEnv* /*env*/, jclass /*renderer*/) {
    PhoneRuntime::drawFrame();
}

// nativeOnPause() and nativeOnResume(): the activity left the screen and came back.
extern "C" JNIEXPORT void JNICALL
Java_jp_zuvelka_mizolo_MizoloRenderer_nativeOnPause(JNIEnv* /*env*/, jclass /*renderer*/) {
    PhoneRuntime::pause();
}

extern "C" JNIEXPORT void JNICALL
Java_jp_zuvelka_mizolo_MizoloRenderer_nativeOnResume(JNIEnv* /*env*/, jclass /*renderer*/) {
    PhoneRuntime::resume();
}

// nativeTouchesBegin/Move/End(float x, float y): the one touch, in surface pixels.
extern "C" JNIEXPORT void JNICALL Java_jp_zuvelka_mizolo_MizoloRenderer_nativeTouchesBegin(
    JNIEnv* /*env*/, jclass /*renderer*/, jfloat x, jfloat y) {
    PhoneRuntime::touch(engine::InputEvent::Kind::TouchBegan, x, y);
}

extern "C" JNIEXPORT void JNICALL Java_jp_zuvelka_mizolo_MizoloRenderer_nativeTouchesMove(
    JNIEnv* /*env*/, jclass /*renderer*/, jfloat x, jfloat y) {
    PhoneRuntime::touch(engine::InputEvent::Kind::TouchMoved, x, y);
}

extern "C" JNIEXPORT void JNICALL Java_jp_zuvelka_mizolo_MizoloRenderer_nativeTouchesEnd(
    JNIEnv* /*env*/, jclass /*renderer*/, jfloat x, jfloat y) {
    PhoneRuntime::touch(engine::InputEvent::Kind::TouchEnded, x, y);
}

// nativeKeyDown(int keyCode): true when the game took the key (back, menu).
extern "C" JNIEXPORT jboolean JNICALL Java_jp_zuvelka_mizolo_MizoloRenderer_nativeKeyDown(
    JNIEnv* /*env*/, jclass /*renderer*/, jint keyCode) {
    return PhoneRuntime::keyDown(keyCode) ? JNI_TRUE : JNI_FALSE;
}
