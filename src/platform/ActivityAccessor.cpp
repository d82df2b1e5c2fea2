/*
 * Keeps one shared host for the whole process and forwards static calls to it. A call takes its
 * own reference through host(), tests it, and either passes its arguments on or returns the
 * neutral answer: nothing, 0 or false.
 */
#include "platform/ActivityAccessor.h"

#include <utility>

namespace platform {

namespace {

// The local static is built at first use, so a call made while other globals are still being
// constructed finds a valid, empty pointer. It is returned by reference because setHost assigns
// through it.
std::shared_ptr<ActivityHost>& installedHost() {
    static std::shared_ptr<ActivityHost> host;
    return host;
}

} // namespace

// The previous host is destroyed here unless a running call or another owner still holds it.
void ActivityAccessor::setHost(std::shared_ptr<ActivityHost> host) {
    installedHost() = std::move(host);
}

// Each call holds its own reference, so a host replaced while it is answering stays alive
// until it returns.
std::shared_ptr<ActivityHost> ActivityAccessor::host() {
    return installedHost();
}

void ActivityAccessor::doFunction(const std::string& name, const std::string& arg) {
    if (auto current = host()) {
        current->doFunction(name, arg);
    }
}

void ActivityAccessor::doFunctionWithArg(const std::string& name, const std::string& a1,
                                         const std::string& a2, const std::string& a3,
                                         const std::string& a4) {
    if (auto current = host()) {
        current->doFunctionWithArg(name, a1, a2, a3, a4);
    }
}

int ActivityAccessor::doIntFunction(const std::string& name, const std::string& arg) {
    if (auto current = host()) {
        return current->doIntFunction(name, arg);
    }
    return 0;
}

int ActivityAccessor::doIntFunctionInt(const std::string& name, int n) {
    if (auto current = host()) {
        return current->doIntFunctionInt(name, n);
    }
    return 0;
}

void ActivityAccessor::doFunctionInt(const std::string& name, int n) {
    if (auto current = host()) {
        current->doFunctionInt(name, n);
    }
}

bool ActivityAccessor::offerFile(const std::string& path, const std::string& name) {
    auto current = host();
    return current && current->offerFile(path, name);
}

bool ActivityAccessor::canAskForFile() {
    auto current = host();
    return current && current->canAskForFile();
}

// A false answer for want of a host means `chosen` is dropped without being called.
bool ActivityAccessor::askForFile(const std::string& accept, ActivityHost::FileChosen chosen) {
    auto current = host();
    return current && current->askForFile(accept, std::move(chosen));
}

} // namespace platform
