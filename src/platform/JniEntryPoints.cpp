// Entry points the Java side calls when it loads the native library.

#include "platform/ActivityAccessor.h"
#include "platform/JniActivityHost.h"

#include <memory>

// Keeps the virtual machine for the bridge: from here on every ActivityAccessor call goes to
// the Java activity.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    platform::ActivityAccessor::setHost(std::make_shared<platform::JniActivityHost>(vm));
    return JNI_VERSION_1_4;
}
