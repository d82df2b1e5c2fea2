#pragma once

#include "platform/ActivityHost.h"

#include <iosfwd>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace platform {

// Remembers every call in order and answers the int operations with results set per method
// name (0 when none is set). Game tests install it to see what the game asked of the activity.
class RecordingActivityHost final : public ActivityHost {
public:
    enum class Operation {
        DoFunction,
        DoFunctionWithArg,
        DoIntFunction,
        DoIntFunctionInt,
        DoFunctionInt
    };

    // One call; int arguments are kept as decimal text so every call compares the same way.
    struct Call {
        Operation operation;
        std::string name;
        std::vector<std::string> args;

        bool operator==(const Call&) const = default;
    };

    void doFunction(const std::string& name, const std::string& arg) override;
    void doFunctionWithArg(const std::string& name, const std::string& a1, const std::string& a2,
                           const std::string& a3, const std::string& a4) override;
    int doIntFunction(const std::string& name, const std::string& arg) override;
    int doIntFunctionInt(const std::string& name, int n) override;
    void doFunctionInt(const std::string& name, int n) override;

    // The file services, off until a test turns them on: offers are then kept with the bytes
    // the file held, and a question waits for chooseFile.
    bool offerFile(const std::string& path, const std::string& name) override;
    bool canAskForFile() const override { return filesOn_; }
    bool askForFile(const std::string& accept, FileChosen chosen) override;
    void setFileServices(bool on) { filesOn_ = on; }
    struct Offer {
        std::string path;
        std::string name;
        std::string bytes;
    };
    const std::vector<Offer>& offeredFiles() const { return offered_; }
    // Whether a question for a file is open, and what it asked for.
    bool isAskingForFile() const { return static_cast<bool>(chosen_); }
    const std::string& askedFor() const { return accept_; }
    // The player's answer to the open question; false when none is open.
    bool chooseFile(const std::string& path);

    // What doIntFunction and doIntFunctionInt answer for this method name from now on.
    void setResult(const std::string& name, int result);

    const std::vector<Call>& calls() const { return calls_; }
    // The calls that named this method, in order.
    std::vector<Call> callsNamed(const std::string& name) const;
    void clear() { calls_.clear(); }

private:
    int resultFor(const std::string& name) const;

    std::vector<Call> calls_;
    std::map<std::string, int> results_;
    bool filesOn_ = false;
    std::vector<Offer> offered_;
    std::string accept_;
    FileChosen chosen_;
};

const char* toString(RecordingActivityHost::Operation operation);
// Lets test frameworks print a call that did not match.
void PrintTo(const RecordingActivityHost::Call& call, std::ostream* out);

// The enumerator's name, as test failures and logs print it.
std::ostream& operator<<(std::ostream& out, RecordingActivityHost::Operation value);

} // namespace platform
