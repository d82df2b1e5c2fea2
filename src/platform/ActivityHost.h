#pragma once

#include <functional>
#include <string>

namespace platform {

// The other side of the activity bridge: the Java activity on the phone, the desktop runtime's
// stand-in, or a recorder in tests. Each operation names the activity's method first; the rest
// are its arguments.
class ActivityHost {
public:
    virtual ~ActivityHost() = default;

    virtual void doFunction(const std::string& name, const std::string& arg) = 0;
    virtual void doFunctionWithArg(const std::string& name, const std::string& a1,
                                   const std::string& a2, const std::string& a3,
                                   const std::string& a4) = 0;
    virtual int doIntFunction(const std::string& name, const std::string& arg) = 0;
    virtual int doIntFunctionInt(const std::string& name, int n) = 0;
    virtual void doFunctionInt(const std::string& name, int n) = 0;

    // Files handed to the player and taken from them, where the host has a way (the browser's
    // download and upload). A host without one answers false: the game then keeps a file where
    // it wrote it and offers no way to give one.
    //
    // Hands the file at `path` to the player under `name`; true when it was handed over (the
    // bytes are taken at once, so the file may go afterwards).
    virtual bool offerFile(const std::string& /*path*/, const std::string& /*name*/) {
        return false;
    }
    // Whether askForFile can ask the player here.
    virtual bool canAskForFile() const { return false; }
    // The path of a copy of the file the player chose, or empty when it could not be taken.
    using FileChosen = std::function<void(const std::string& path)>;
    // Asks the player for a file (`accept` names the kind, such as ".mirumoko"). `chosen` is
    // called later, between frames, once the player gave one; never when they gave none. A
    // later ask replaces a question still open. False when there is no way to ask.
    // By value: a host that asks keeps `chosen` until the answer comes.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual bool askForFile(const std::string& /*accept*/, FileChosen /*chosen*/) { return false; }
};

} // namespace platform
