// The save transfer file: any bytes are refused with a reason or give a save of the game's own
// files only, which writes back to a file that reads as the same save.
#include "FuzzSupport.h"

#include "game/data/SaveTransfer.h"
#include "game/data/SavedFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using game::SaveTransfer;
    SaveTransfer::Problem problem = SaveTransfer::Problem::None;
    const std::optional<SaveTransfer::Contents> contents =
        SaveTransfer::decode(fuzz::asText(data, size), problem);
    fuzz::require(contents.has_value() == (problem == SaveTransfer::Problem::None),
                  "a file is refused exactly when a problem is named");
    if (!contents) {
        return 0;
    }
    fuzz::require(contents->file(game::saved::kUserInfo) != nullptr, "a save has its purse");
    for (const auto& [name, text] : contents->files) {
        bool known = false;
        for (std::string_view saved : SaveTransfer::savedFileNames()) {
            known = known || saved == name;
        }
        fuzz::require(known, "only the game's own file names");
    }
    SaveTransfer::Problem again = SaveTransfer::Problem::None;
    const std::optional<SaveTransfer::Contents> reread =
        SaveTransfer::decode(SaveTransfer::encode(*contents), again);
    fuzz::require(reread && reread->made == contents->made && reread->files == contents->files,
                  "a save writes back to the same save");
    (void)contents->summary();
    return 0;
}
