/*
 * Ties one album's stored page number and listing to the shared page drawing. open() must run
 * before the two show methods, which draw from what it stored.
 */
#include "game/album/AlbumBook.h"

#include "engine/director/Director.h"
#include "engine/storage/Preferences.h"

namespace game {

void AlbumBook::open(const AlbumListing& listing, int perPage) {
    listing_ = listing;
    page_ = engine::Director::get()->preferences().getIntegerForKey(pageKey_, pageDefault_);
    pages_ = {perPage, listing.entries ? listing.entries->size() : 0};
}

void AlbumBook::showBar(engine::Node* layer, const Look& look, ScreenExit& exit) const {
    showAlbumPageBar(
        layer, look.bar, pages_, page_,
        [this, &exit](engine::Node*) {
            // The lambda holds this and exit by address, so both must outlive the buttons.
            turnAlbumPage(exit, pageKey_, pages_.previous(page_), scene_);
        },
        [this, &exit](engine::Node*) {
            turnAlbumPage(exit, pageKey_, pages_.next(page_), scene_);
        });
}

void AlbumBook::showPage(engine::Node* layer, const Look& look, const Callback& openCard) const {
    showAlbumPage(layer, look.cell, pages_, page_, look.rowOffsets, listing_, openCard);
}

} // namespace game
