#pragma once

#include "platform/ActivityHost.h"

#include <jni.h>

#include <string>

namespace platform {

// The bridge to the app's Java activity: every operation runs the activity class's static
// method of the same name. The thread is attached for the call when it is not yet known to the
// virtual machine, and detached again afterwards.
class JniActivityHost final : public ActivityHost {
public:
    // The activity class as the virtual machine names it (slashes between the package parts).
    static constexpr const char* kActivityClass = "jp/zuvelka/mizolo/Mizolo";

    // Non-owning: the virtual machine outlives the host. Another class name is for tests.
    explicit JniActivityHost(JavaVM* vm, std::string className = kActivityClass);

    JniActivityHost(const JniActivityHost&) = delete;
    JniActivityHost& operator=(const JniActivityHost&) = delete;

    void doFunction(const std::string& name, const std::string& arg) override;
    void doFunctionWithArg(const std::string& name, const std::string& a1, const std::string& a2,
                           const std::string& a3, const std::string& a4) override;
    int doIntFunction(const std::string& name, const std::string& arg) override;
    int doIntFunctionInt(const std::string& name, int n) override;
    void doFunctionInt(const std::string& name, int n) override;

    JavaVM* javaVM() const { return vm_; }

private:
    JavaVM* vm_;
    std::string className_;
};

} // namespace platform
