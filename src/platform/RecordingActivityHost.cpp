/*
 * Stands in for the Java activity by keeping lists and maps in memory. The five operations append
 * to one shared list, so their relative order can be checked, and the int ones then look up a
 * prepared answer by name. File offers and questions go by a separate path and leave no entry in
 * that list. A question stays open from askForFile until chooseFile answers it, and both it and
 * offers are refused while the file services are off.
 */
#include "platform/RecordingActivityHost.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <utility>

namespace platform {

void RecordingActivityHost::doFunction(const std::string& name, const std::string& arg) {
    calls_.push_back({Operation::DoFunction, name, {arg}});
}

void RecordingActivityHost::doFunctionWithArg(const std::string& name, const std::string& a1,
                                              const std::string& a2, const std::string& a3,
                                              const std::string& a4) {
    calls_.push_back({Operation::DoFunctionWithArg, name, {a1, a2, a3, a4}});
}

int RecordingActivityHost::doIntFunction(const std::string& name, const std::string& arg) {
    calls_.push_back({Operation::DoIntFunction, name, {arg}});
    return resultFor(name);
}

int RecordingActivityHost::doIntFunctionInt(const std::string& name, int n) {
    // The number becomes text, so -5 is kept as "-5"; only the operation tells it from a string
    // argument "-5".
    calls_.push_back({Operation::DoIntFunctionInt, name, {std::to_string(n)}});
    return resultFor(name);
}

void RecordingActivityHost::doFunctionInt(const std::string& name, int n) {
    calls_.push_back({Operation::DoFunctionInt, name, {std::to_string(n)}});
}

bool RecordingActivityHost::offerFile(const std::string& path, const std::string& name) {
    if (!filesOn_) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    // The bytes are read now, so later changes to the file do not alter the offer. A file that
    // cannot be opened is still recorded, with empty bytes.
    offered_.push_back({path, name, {std::istreambuf_iterator<char>(in), {}}});
    return true;
}

bool RecordingActivityHost::askForFile(const std::string& accept, FileChosen chosen) {
    if (!filesOn_) {
        return false;
    }
    // A second question replaces an open one, whose callback is dropped without being called.
    accept_ = accept;
    chosen_ = std::move(chosen);
    return true;
}

bool RecordingActivityHost::chooseFile(const std::string& path) {
    // The callback is taken out before it runs, so it may ask for another file without that new
    // question being lost.
    FileChosen chosen = std::exchange(chosen_, {});
    if (!chosen) {
        return false;
    }
    chosen(path);
    return true;
}

void RecordingActivityHost::setResult(const std::string& name, int result) {
    // A later result for the same name replaces the earlier one; clear() leaves it in place.
    results_[name] = result;
}

std::vector<RecordingActivityHost::Call>
RecordingActivityHost::callsNamed(const std::string& name) const {
    std::vector<Call> named;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(named),
                 [&](const Call& call) { return call.name == name; });
    return named;
}

int RecordingActivityHost::resultFor(const std::string& name) const {
    // A lookup with find adds no entry for an unknown name, which operator[] would do.
    auto found = results_.find(name);
    return found == results_.end() ? 0 : found->second;
}

const char* toString(RecordingActivityHost::Operation operation) {
    switch (operation) {
    case RecordingActivityHost::Operation::DoFunction:
        return "doFunction";
    case RecordingActivityHost::Operation::DoFunctionWithArg:
        return "doFunctionWithArg";
    case RecordingActivityHost::Operation::DoIntFunction:
        return "doIntFunction";
    case RecordingActivityHost::Operation::DoIntFunctionInt:
        return "doIntFunctionInt";
    case RecordingActivityHost::Operation::DoFunctionInt:
        return "doFunctionInt";
    }
    return "?";
}

// Arguments are all quoted, numbers too: doIntFunctionInt with "x" and 3 prints as
// doIntFunctionInt("x", "3").
void PrintTo(const RecordingActivityHost::Call& call, std::ostream* out) {
    *out << toString(call.operation) << "(\"" << call.name << "\"";
    for (const auto& arg : call.args) {
        *out << ", \"" << arg << "\"";
    }
    *out << ")";
}

std::ostream& operator<<(std::ostream& out, RecordingActivityHost::Operation value) {
    switch (value) {
    case RecordingActivityHost::Operation::DoFunction:
        return out << "DoFunction";
    case RecordingActivityHost::Operation::DoFunctionWithArg:
        return out << "DoFunctionWithArg";
    case RecordingActivityHost::Operation::DoIntFunction:
        return out << "DoIntFunction";
    case RecordingActivityHost::Operation::DoIntFunctionInt:
        return out << "DoIntFunctionInt";
    case RecordingActivityHost::Operation::DoFunctionInt:
        return out << "DoFunctionInt";
    }
    // Reached only by a value outside the enumerators: 7 prints as Operation(7).
    return out << "Operation(" << static_cast<int>(value) << ")";
}

} // namespace platform
