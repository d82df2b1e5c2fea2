#pragma once

#include "game/dialogs/DialogLayer.h"

#include <vector>

namespace game {

// The help pages of a topic, turned one by one with the yes button; the last tap accepts and
// remembers the topic as seen ("tutorial" + topic := 1).
class HelpLayer : public DialogLayer {
public:
    static constexpr int kMaxPages = 4;

    HelpLayer();

    static engine::RefPtr<HelpLayer> create();
    static engine::RefPtr<HelpLayer> create(const std::string& title, engine::Node* opener,
                                            Callback onOk, int topic);

    void setStyle(const std::string& title, engine::Node* opener, Callback onOk, int topic);

    void menuAlertOK(engine::Node* sender);
    void menuAlertClose(engine::Node* sender);

    // The page pictures of a topic, in order ("tutorial%i.png" numbers); none for a topic the
    // game does not know, which then shows only its button and closes on the first tap.
    static std::vector<int> pagesOf(int topic);

    // Leaving, the dialog lets go of its pages' pictures: a topic's pages show once.
    void onExit() override;

    int getPageIndex() const { return pageIndex_; }
    int getPageCount() const { return pageCount_; }

private:
    int helpId_ = 0;
    std::vector<engine::Sprite*> pages_; // children of the dialog
    int pageIndex_ = 0;
    int pageCount_ = 0;
};

} // namespace game
