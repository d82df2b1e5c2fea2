#pragma once

// A real Java virtual machine for the JNI tests, started once for the whole executable (a
// process can start only one) with the stand-in activity classes on its class path and the JNI
// checks switched on. Every check warning the machine prints (a leaked local reference, a call
// made with an exception pending) fails the test that caused it.

#include <gtest/gtest.h>
#include <jni.h>

#include <cstddef>
#include <string>
#include <vector>

namespace jni_test {

JavaVM* javaVM();
// The environment of the thread that started the machine.
JNIEnv* mainEnv();
// What the machine printed so far.
std::string vmOutput();
// What the stand-in activity recorded since the last look, as Java holds it (UTF-16).
std::vector<std::u16string> takeJavaCalls();

// Fails a test after which the machine printed a warning; forgets the activity's calls first.
class JavaTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::size_t outputBefore_ = 0;
};

} // namespace jni_test
