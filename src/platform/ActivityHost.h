#pragma once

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
};

} // namespace platform
