#pragma once

#include "game/data/OwnedListFile.h"
#include "game/data/UserInfo.h"
#include "game/dialogs/DialogLayer.h"

#include <string>
#include <vector>

namespace game {

// A cat's card: picture, number, name, description, rarity stars and how often the cat has
// come, with a one-time share of the card. While a share is with the host activity the close
// button does nothing; the app's foreground handler ends that through the screen beneath.
class CharaDetailLayer : public DialogLayer {
public:
    static constexpr int kCloseTag = 801;
    // The share button's tag is the cat's id plus this.
    static constexpr int kShareTagBase = 4000;
    static constexpr int kStickerButtonTag = 1101;
    // Cats of the maker's sticker set, whose cards advertise it.
    static constexpr int kFirstStickerChara = 71;
    static constexpr int kLastStickerChara = 75;
    // The band of the screen that goes with a share: full width, this high, its top this far
    // below the top of the screen.
    static constexpr float kBandHeight = 490;
    static constexpr float kBandTopFromTop = 270;

    CharaDetailLayer();

    static engine::RefPtr<CharaDetailLayer> create();
    // `source` is 1 from an album, 0 from the pot screen.
    static engine::RefPtr<CharaDetailLayer> create(const std::string& title, engine::Node* opener,
                                                   Callback onOk, int id, int source);

    void setStyle(const std::string& title, engine::Node* opener, Callback onOk, int id,
                  int source);

    // The close button.
    void menuAlertOK(engine::Node* sender);
    void menuAlertClose(engine::Node* sender);
    // The share button.
    void gotoTweet(engine::Node* sender);
    void gotoLineStore(engine::Node* sender);

    // The three writes of a share.
    void saveScreenShot();
    void saveTweet();
    void saveUserData();

    // A share is with the host activity and the player has not come back to the app yet.
    bool isSharing() const { return sharing_; }
    // The foreground handler's part: ends the share in progress; true when one was.
    bool clearShareInProgress();

    int getCharaId() const { return charaId_; }
    int getSource() const { return source_; }

    // The text posted with a share.
    static std::string shareMessage(const std::string& url);
    static bool hasStickerPromotion(int id) {
        return id >= kFirstStickerChara && id <= kLastStickerChara;
    }

private:
    void showCard(const TableRow& row);
    void showStickerPromotion(float descriptionBottom);

    int charaId_ = 0;
    int source_ = 0;
    bool sharing_ = false;
    bool shared_ = false;
    bool alreadyShared_ = false;
    UserInfo userInfo_; // this card's copy; a share saves its second into the file
    OwnedList visits_;
    std::vector<int> shareList_;
    engine::Menu* shareButton_ = nullptr; // child of the card
};

} // namespace game
