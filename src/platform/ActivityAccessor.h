#pragma once

#include "platform/ActivityHost.h"

#include <memory>
#include <string>

namespace platform {

// The game's only way to the host activity: static calls forwarded to the installed host.
// Without a host every call does nothing and the int calls answer 0.
class ActivityAccessor {
public:
    ActivityAccessor() = delete;

    // Installs the host that receives every later call; nullptr removes it.
    static void setHost(std::shared_ptr<ActivityHost> host);
    static std::shared_ptr<ActivityHost> host();

    static void doFunction(const std::string& name, const std::string& arg);
    static void doFunctionWithArg(const std::string& name, const std::string& a1,
                                  const std::string& a2, const std::string& a3,
                                  const std::string& a4);
    static int doIntFunction(const std::string& name, const std::string& arg);
    static int doIntFunctionInt(const std::string& name, int n);
    static void doFunctionInt(const std::string& name, int n);

    // The host's file services (ActivityHost); false without a host.
    static bool offerFile(const std::string& path, const std::string& name);
    static bool canAskForFile();
    static bool askForFile(const std::string& accept, ActivityHost::FileChosen chosen);
};

} // namespace platform
