/*
 * Draws one page of an album as nodes on a layer and turns to other pages. Heights count down from
 * the top of the visible area, so the styles hold distances and the code turns them into
 * positions. A cell's button tag carries its entry's id: drawing the page adds a base to the id,
 * and the card lookup takes it off again. Turning a page does not redraw the layer; it stores the
 * new page number and replaces the scene.
 */
#include "game/album/AlbumPageView.h"

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Texture.h"
#include "engine/storage/Preferences.h"
#include "game/album/CardCloseButton.h"
#include "game/dialogs/DialogLayer.h"
#include "game/services/Ui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

namespace {

// Label places are whole points.
engine::Vec2 whole(float x, float y) {
    return {std::floor(x), std::floor(y)};
}

// The two albums show the same frame and plate at different sizes: the whole picture is
// scaled to the size asked for instead of cutting an area of that size out of it.
void stretchTo(engine::Sprite* sprite, engine::Size size) {
    const engine::Texture* texture = sprite->getTexture().get();
    // Without a usable texture the sprite stays as showImage made it; a zero width or height would
    // otherwise be divided by below.
    if (!texture || texture->isMissing() || texture->width() <= 0 || texture->height() <= 0) {
        return;
    }
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    // The rectangle covers the full picture before scaling: one of 400 x 200 shown at 200 x 50
    // gets the scales 0.5 and 0.25.
    sprite->setTextureRect({0, 0, w, h});
    sprite->setScaleX(size.width / w);
    sprite->setScaleY(size.height / h);
}

} // namespace

void showAlbumPageBar(engine::Node* layer, const AlbumPageBarStyle& style, const AlbumPages& pages,
                      int page, Callback previous, Callback next) {
    engine::Director* director = engine::Director::get();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    const float centreX = origin.x + size.width / 2;
    const float top = origin.y + size.height;
    const float y = top - style.down;

    stretchTo(ui::showImage(layer, "bt_center.png", 910, centreX, y, style.plate.width,
                            style.plate.height)
                  .get(),
              style.plate);
    char text[48];
    // Pages count from 0 but read from 1: page 0 of 5 shows 1/5. The sum is made in long long
    // because a stored page may be the largest int.
    std::snprintf(text, sizeof text, "%lld/%d", static_cast<long long>(page) + 1,
                  pages.pageCount());
    const engine::Vec2 at = whole(centreX - 60, y + 30);
    ui::showText(layer, text, 42, {255, 255, 255}, 930, at.x, at.y, 120,
                 engine::TextAlignment::Center);

    // A button larger than its picture takes taps on the whole area and shows the picture
    // at its own size in the middle.
    auto button = [&](const char* picture, Callback onTap, float x) {
        engine::RefPtr<engine::Menu> menu =
            ui::showMenu(layer, kAlbumPageButtonTag, picture, 910, std::move(onTap), x, y,
                         style.button.width, style.button.height);
        fitCloseButtonPicture(
            dynamic_cast<engine::MenuItem*>(menu->getChildByTag(kAlbumPageButtonTag)), 0.5f);
    };
    if (AlbumPages::hasPrevious(page)) {
        button("btn_back_highlighted.png", std::move(previous), origin.x + 100);
    }
    if (pages.hasNext(page)) {
        button("btn_next_highlighted.png", std::move(next), origin.x + size.width - 100);
    }
}

void showAlbumCell(engine::Node* layer, const AlbumCellStyle& style, AlbumCell cell, float top,
                   const AlbumCellContent& content, Callback openCard) {
    const float x = cell.x;
    // Everything in the cell hangs from this height. With top 1000, a row offset of 200 and
    // frameDown 50, base is 800 and the frame is placed at 750.
    const float base = top - cell.d;
    stretchTo(ui::showImage(layer, "chara_zukan.png", 200, x, base - style.frameDown,
                            style.frame.width, style.frame.height)
                  .get(),
              style.frame);
    engine::Vec2 at = whole(x + style.numberDx, base - style.numberDown);
    ui::showText(layer, content.number, style.numberSize, style.numberColor, 300, at.x, at.y, 200,
                 engine::TextAlignment::Center);
    at = whole(x + style.nameDx, base - style.nameDown);
    ui::showText(layer, content.met ? content.name : kUnknownName, style.nameSize, kAlbumInk, 300,
                 at.x, at.y, 300, engine::TextAlignment::Left);

    const float pictureY = base - style.pictureDown;
    // An entry not yet met gets no button, so its card cannot be asked for from here.
    if (content.met) {
        ui::showMenu(layer, content.buttonTag, "", 910, std::move(openCard), x, pictureY,
                     style.picture, style.picture);
    }
    engine::RefPtr<engine::Sprite> picture =
        ui::showImage(layer, content.picture, 905, x, pictureY, style.picture, style.picture);
    picture->setScale(style.pictureScale);
    if (!content.met) {
        picture->setColor({0, 0, 0});
    }
}

void showAlbumPage(engine::Node* layer, const AlbumCellStyle& style, const AlbumPages& pages,
                   int page, std::span<const float> rowOffsets, const AlbumListing& listing,
                   const Callback& openCard) {
    engine::Director* director = engine::Director::get();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    const float top = origin.y + size.height;
    const std::size_t first = pages.firstRow(page);
    // The row count in pages is held apart from the listing, so the end is limited to the table's
    // real size before rows are indexed.
    const std::size_t end = std::min(pages.endRow(page), listing.entries->size());
    for (std::size_t j = first; j < end; ++j) {
        const TableRow& row = (*listing.entries)[j];
        const int id = cellInt(row, listing.idColumn);
        char number[32];
        // j counts through the whole table and j - first within the page: with first at 12, the
        // opening row is numbered 13 and takes cell place 0.
        std::snprintf(number, sizeof number, listing.numberFormat, static_cast<int>(j + 1));
        const AlbumCellContent content{
            number, albumContains(*listing.met, id), cellText(row, listing.nameColumn),
            listing.picturePrefix + std::to_string(id) + ".png", listing.buttonTagBase + id};
        showAlbumCell(layer, style,
                      albumCell(static_cast<int>(j - first), origin.x, size.width, rowOffsets), top,
                      content, openCard);
    }
}

int albumCardId(const AlbumListing& listing, const engine::Node* sender) {
    if (!sender) {
        return 0;
    }
    const int id = sender->getTag() - listing.buttonTagBase;
    // Undoes buttonTagBase + id: with a base of 1000, tag 1025 gives 25. The lookup turns a tag
    // that belongs to no row into 0.
    return findRow(*listing.entries, id) ? id : 0;
}

void turnAlbumPage(ScreenExit& exit, const char* pageKey, int to,
                   engine::RefPtr<engine::Scene> (*scene)()) {
    // The key is captured as a pointer, so its text must still exist when the action runs.
    exit.leave(
        [pageKey, to, scene] {
            engine::Director* director = engine::Director::get();
            auto& prefs = director->preferences();
            // Stored before scene() runs, because AlbumBook::open reads the page from its key; the
            // other way round, the old page would be built again.
            prefs.setIntegerForKey(pageKey, to);
            prefs.flush();
            director->resume();
            director->replaceScene(scene());
        },
        DialogLayer::kButtonSound);
}

} // namespace game
