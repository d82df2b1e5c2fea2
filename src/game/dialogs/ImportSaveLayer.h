#pragma once

#include "game/data/SaveTransfer.h"
#include "game/dialogs/DialogLayer.h"

#include <string>

namespace game {

// Shows what a saved game brought from elsewhere holds (level, coins, cats met, when it was
// made) and asks whether it should replace the game on this device.
class ImportSaveLayer : public DialogLayer {
public:
    static constexpr int kTag = 807;
    static constexpr const char* kTitle = "データ引き継ぎ";
    static constexpr const char* kQuestion = "このデータで\nいまのデータを\nおきかえますか？";

    ImportSaveLayer();

    static engine::RefPtr<ImportSaveLayer> create(const SaveTransfer::Summary& summary,
                                                  engine::Node* opener, Callback onOk,
                                                  Callback onClose);
    // The lines of the preview.
    static std::string describe(const SaveTransfer::Summary& summary);

    void menuAlertOK(engine::Node* sender);
    void menuAlertClose(engine::Node* sender);
};

} // namespace game
