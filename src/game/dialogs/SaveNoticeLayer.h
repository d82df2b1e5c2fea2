#pragma once

#include "game/dialogs/DialogLayer.h"

#include <string>

namespace game {

// A one-button notice about the saved game: that a spoiled file was put back from its copy, or
// where the game was written out.
class SaveNoticeLayer : public DialogLayer {
public:
    static constexpr const char* kRestoredMessage =
        "データがこわれていたので\nさいごにほぞんした\nところまでもどしたよ";
    static constexpr const char* kExportedMessage = "データを書き出したよ";
    // The export handed to the player (a browser's download) rather than left in a folder.
    static constexpr const char* kDownloadedMessage = "データをダウンロードしたよ";
    static constexpr const char* kExportFailedMessage =
        "ごめんね、データを\n書き出せなかったよ\n空きようりょうを\nたしかめてね";
    static constexpr int kTag = 806;

    SaveNoticeLayer();

    // `message` in the window; `detail` (a path) smaller beneath it, may be empty.
    static engine::RefPtr<SaveNoticeLayer> create(const std::string& message,
                                                  const std::string& detail = {},
                                                  engine::Node* opener = nullptr,
                                                  Callback onOk = {});

    void menuAlertOK(engine::Node* sender);

    // Puts the restored-from-a-copy notice over a screen just built, once per start at which
    // files were restored (the splash is passed over: it leaves by itself).
    static void tellRestoredOver(engine::Node& screen);
};

} // namespace game
