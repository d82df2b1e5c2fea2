#include "JavaMachine.h"

#include "platform/JniActivityHost.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

// The core is linked into this program rather than loaded from libmirumoko.so. A library
// linked in answers the virtual machine's load under its own name, and with version 1.8 at
// least; the load itself is the library's.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_mirumoko(JavaVM* vm, void* reserved) {
    JNI_OnLoad(vm, reserved);
    return JNI_VERSION_1_8;
}

namespace jni_test {
namespace {

JavaVM* gVm = nullptr;
std::mutex gOutputMutex;
std::string gVmOutput;

jint JNICALL collectVmOutput(FILE* /*stream*/, const char* format, va_list args) {
    char text[4096];
    const int length = std::vsnprintf(text, sizeof text, format, args);
    std::lock_guard lock(gOutputMutex);
    gVmOutput += text;
    return length;
}

} // namespace

JavaVM* javaVM() {
    return gVm;
}

std::string vmOutput() {
    std::lock_guard lock(gOutputMutex);
    return gVmOutput;
}

JNIEnv* mainEnv() {
    void* env = nullptr;
    gVm->GetEnv(&env, JNI_VERSION_1_4);
    return static_cast<JNIEnv*>(env);
}

std::vector<std::u16string> takeJavaCalls() {
    JNIEnv* env = mainEnv();
    std::vector<std::u16string> calls;
    if (env->PushLocalFrame(16) != JNI_OK) {
        return calls;
    }
    jclass activity = env->FindClass(platform::JniActivityHost::kActivityClass);
    jmethodID take = env->GetStaticMethodID(activity, "takeCalls", "()[Ljava/lang/String;");
    auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(activity, take));
    if (!env->ExceptionCheck() && array != nullptr) {
        const jsize count = env->GetArrayLength(array);
        for (jsize i = 0; i < count; ++i) {
            auto text = static_cast<jstring>(env->GetObjectArrayElement(array, i));
            const jchar* chars = env->GetStringChars(text, nullptr);
            calls.emplace_back(reinterpret_cast<const char16_t*>(chars),
                               static_cast<std::size_t>(env->GetStringLength(text)));
            env->ReleaseStringChars(text, chars);
            env->DeleteLocalRef(text);
        }
    }
    env->ExceptionClear();
    env->PopLocalFrame(nullptr);
    return calls;
}

void JavaTest::SetUp() {
    takeJavaCalls();
    outputBefore_ = vmOutput().size();
}

void JavaTest::TearDown() {
    const std::string output = vmOutput().substr(outputBefore_);
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
}

} // namespace jni_test

// The virtual machine never frees what it allocated for itself; in a sanitizer build only
// leaks outside it count.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n";
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);

    std::string classPath = "-Djava.class.path=" MIRUMOKO_JNI_CLASS_PATH;
    std::string checks = "-Xcheck:jni";
    std::string hook = "vfprintf";
    JavaVMOption options[3] = {};
    options[0].optionString = classPath.data();
    options[1].optionString = checks.data();
    options[2].optionString = hook.data();
    options[2].extraInfo = reinterpret_cast<void*>(&jni_test::collectVmOutput);
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 3;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&jni_test::gVm, &env, &args) != JNI_OK) {
        std::fprintf(stderr, "cannot start the Java virtual machine\n");
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    std::fputs(jni_test::vmOutput().c_str(), stderr);
    // Destroying the machine waits for its own threads; the process ends right after anyway.
    return result;
}
