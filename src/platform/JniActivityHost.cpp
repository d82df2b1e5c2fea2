#include "platform/JniActivityHost.h"

#include "engine/core/Log.h"
#include "platform/Utf16.h"

#include <utility>

namespace platform {

namespace {

constexpr const char* kLogTag = "ActivityAccessor";

// The environment of the calling thread for the length of one call. A thread the virtual
// machine did not know is attached here and detached again when the call is over, so no
// native thread is left attached when it ends.
class ThreadEnvironment {
public:
    explicit ThreadEnvironment(JavaVM* vm) : vm_(vm) {
        if (vm_ == nullptr) {
            return;
        }
        void* env = nullptr;
        const jint state = vm_->GetEnv(&env, JNI_VERSION_1_4);
        if (state == JNI_OK) {
            env_ = static_cast<JNIEnv*>(env);
        } else if (state == JNI_EDETACHED) {
            if (vm_->AttachCurrentThread(&env, nullptr) == JNI_OK) {
                env_ = static_cast<JNIEnv*>(env);
                attached_ = true;
            }
        }
    }

    ~ThreadEnvironment() {
        if (attached_) {
            vm_->DetachCurrentThread();
        }
    }

    ThreadEnvironment(const ThreadEnvironment&) = delete;
    ThreadEnvironment& operator=(const ThreadEnvironment&) = delete;

    JNIEnv* get() const { return env_; }

private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

// Owns one local reference and deletes it when the call is over.
template <typename T> class LocalRef {
public:
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_ != nullptr) {
            env_->DeleteLocalRef(ref_);
        }
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    T get() const { return ref_; }

private:
    JNIEnv* env_;
    T ref_;
};

bool clearException(JNIEnv* env) {
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return true;
    }
    return false;
}

// A Java string with the same characters as the UTF-8 text. The JNI's own UTF-8 entry point
// takes the virtual machine's modified form, which garbles characters beyond the basic plane,
// so the text goes over as UTF-16.
jstring newJavaString(JNIEnv* env, const std::string& text) {
    const std::u16string utf16 = utf8ToUtf16(text);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    jstring string = env->NewString(reinterpret_cast<const jchar*>(utf16.data()),
                                    static_cast<jsize>(utf16.size()));
    clearException(env);
    return string;
}

// One call of a static method of the activity class: the environment, the class and the
// method, looked up afresh each time as the activity may have been re-created.
class StaticCall {
public:
    StaticCall(JavaVM* vm, const std::string& className, const char* method, const char* signature)
        : thread_(vm), env_(thread_.get()),
          class_(env_, env_ != nullptr ? env_->FindClass(className.c_str()) : nullptr) {
        if (env_ == nullptr) {
            engine::logTagged(engine::LogLevel::Debug, kLogTag, "no Java environment for %s",
                              method);
            return;
        }
        if (class_.get() != nullptr) {
            method_ = env_->GetStaticMethodID(class_.get(), method, signature);
        }
        if (clearException(env_) || method_ == nullptr) {
            method_ = nullptr;
            engine::logTagged(engine::LogLevel::Debug, kLogTag, "false == methodInfo");
        }
    }

    StaticCall(const StaticCall&) = delete;
    StaticCall& operator=(const StaticCall&) = delete;

    bool ready() const { return method_ != nullptr; }
    JNIEnv* env() const { return env_; }
    jclass javaClass() const { return class_.get(); }
    jmethodID method() const { return method_; }

    // Clears what the Java method threw, so the next call starts clean.
    void finish() const {
        if (clearException(env_)) {
            engine::logTagged(engine::LogLevel::Debug, kLogTag, "the Java side threw");
        }
    }

private:
    ThreadEnvironment thread_;
    JNIEnv* env_;
    LocalRef<jclass> class_;
    jmethodID method_ = nullptr;
};

} // namespace

JniActivityHost::JniActivityHost(JavaVM* vm, std::string className)
    : vm_(vm), className_(std::move(className)) {}

void JniActivityHost::doFunction(const std::string& name, const std::string& arg) {
    StaticCall call(vm_, className_, "doFunction", "(Ljava/lang/String;Ljava/lang/String;)V");
    if (!call.ready()) {
        return;
    }
    JNIEnv* env = call.env();
    LocalRef<jstring> jname(env, newJavaString(env, name));
    LocalRef<jstring> jarg(env, newJavaString(env, arg));
    env->CallStaticVoidMethod(call.javaClass(), call.method(), jname.get(), jarg.get());
    call.finish();
}

void JniActivityHost::doFunctionWithArg(const std::string& name, const std::string& a1,
                                        const std::string& a2, const std::string& a3,
                                        const std::string& a4) {
    StaticCall call(vm_, className_, "doFunctionWithArg",
                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
                    "String;Ljava/lang/String;)V");
    if (!call.ready()) {
        return;
    }
    JNIEnv* env = call.env();
    LocalRef<jstring> jname(env, newJavaString(env, name));
    LocalRef<jstring> j1(env, newJavaString(env, a1));
    LocalRef<jstring> j2(env, newJavaString(env, a2));
    LocalRef<jstring> j3(env, newJavaString(env, a3));
    LocalRef<jstring> j4(env, newJavaString(env, a4));
    env->CallStaticVoidMethod(call.javaClass(), call.method(), jname.get(), j1.get(), j2.get(),
                              j3.get(), j4.get());
    call.finish();
}

int JniActivityHost::doIntFunction(const std::string& name, const std::string& arg) {
    StaticCall call(vm_, className_, "doIntFunction", "(Ljava/lang/String;Ljava/lang/String;)I");
    if (!call.ready()) {
        return 0;
    }
    JNIEnv* env = call.env();
    LocalRef<jstring> jname(env, newJavaString(env, name));
    LocalRef<jstring> jarg(env, newJavaString(env, arg));
    const jint result =
        env->CallStaticIntMethod(call.javaClass(), call.method(), jname.get(), jarg.get());
    if (env->ExceptionCheck()) {
        call.finish();
        return 0;
    }
    return result;
}

int JniActivityHost::doIntFunctionInt(const std::string& name, int n) {
    StaticCall call(vm_, className_, "doIntFunctionInt", "(Ljava/lang/String;I)I");
    if (!call.ready()) {
        return 0;
    }
    JNIEnv* env = call.env();
    LocalRef<jstring> jname(env, newJavaString(env, name));
    const jint result = env->CallStaticIntMethod(call.javaClass(), call.method(), jname.get(),
                                                 static_cast<jint>(n));
    if (env->ExceptionCheck()) {
        call.finish();
        return 0;
    }
    return result;
}

void JniActivityHost::doFunctionInt(const std::string& name, int n) {
    StaticCall call(vm_, className_, "doFunctionInt", "(Ljava/lang/String;I)V");
    if (!call.ready()) {
        return;
    }
    JNIEnv* env = call.env();
    LocalRef<jstring> jname(env, newJavaString(env, name));
    env->CallStaticVoidMethod(call.javaClass(), call.method(), jname.get(), static_cast<jint>(n));
    call.finish();
}

} // namespace platform
