#pragma once

#include "engine/core/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "game/album/AlbumPageView.h"
#include "game/album/AlbumPages.h"
#include "game/services/ScreenExit.h"
#include "game/services/Ui.h"

#include <span>

namespace game {

// The pages of one album on its screen, kept the same way by both albums: the page shown (from
// its preference key), the bar that turns it, the cells of that page and the card a cell's
// button asks for. The screen gives what it lists and how it looks.
class AlbumBook {
public:
    struct Look {
        AlbumPageBarStyle bar;
        AlbumCellStyle cell;
        std::span<const float> rowOffsets; // the rows of cells below the first
    };
    using SceneBuilder = engine::RefPtr<engine::Scene> (*)();

    // `pageKey` keeps the page shown; `scene` builds the album again on another page.
    AlbumBook(const char* pageKey, int pageDefault, SceneBuilder scene)
        : pageKey_(pageKey), pageDefault_(pageDefault), scene_(scene) {}

    // Reads the page shown and counts the pages of the listing, `perPage` to a page.
    void open(const AlbumListing& listing, int perPage);

    // The bar with the page number and its buttons, turning the page through `exit`.
    void showBar(engine::Node* layer, const Look& look, ScreenExit& exit) const;
    // The cells of the page shown; a met entry's button calls `openCard`.
    void showPage(engine::Node* layer, const Look& look, const Callback& openCard) const;

    // The id of the entry whose card a cell's button asks for: 0 for a sender of no entry.
    int cardId(const engine::Node* sender) const { return albumCardId(listing_, sender); }
    int page() const { return page_; }

private:
    const char* pageKey_;
    int pageDefault_;
    SceneBuilder scene_;
    AlbumListing listing_;
    AlbumPages pages_;
    int page_ = 0;
};

} // namespace game
