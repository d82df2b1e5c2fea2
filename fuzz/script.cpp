// The script parser: any text parses or is refused line by line without a fault; what parses
// holds only what the runner can play.
#include "FuzzSupport.h"

#include "runtime/desktop/Script.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    runtime::Script script;
    std::vector<std::string> errors;
    const bool ok = runtime::Script::parse(fuzz::asText(data, size), "fuzz.txt", script, errors);
    fuzz::require(ok == errors.empty(), "a script is refused exactly when a line is bad");
    if (!ok) {
        return 0;
    }
    for (const runtime::ScriptCommand& command : script.commands()) {
        fuzz::require(std::isfinite(command.seconds) && command.seconds >= 0,
                      "waits are finite and not negative");
        fuzz::require(command.clockJump <= runtime::ScriptCommand::kMostClockJump &&
                          command.clockJump >= -runtime::ScriptCommand::kMostClockJump,
                      "clock jumps stay bounded");
        fuzz::require(command.line >= 1, "every command knows its line");
    }
    return 0;
}
