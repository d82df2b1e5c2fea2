#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "game/album/AlbumPages.h"
#include "game/data/AlbumListFile.h"
#include "game/data/Table.h"
#include "game/services/ScreenExit.h"
#include "game/services/Ui.h"

#include <span>
#include <string>

namespace game {

// What both albums draw the same way, each with its own sizes and places.

// The plate with "page/pages" and the previous and next buttons beside it.
struct AlbumPageBarStyle {
    engine::Size plate;
    engine::Size button;
    float down = 0; // the bar's centre below the top of the screen
};
inline constexpr int kAlbumPageButtonTag = 500;
// The buttons exist only where they lead: previous for a page above the first, next while a
// later page exists.
void showAlbumPageBar(engine::Node* layer, const AlbumPageBarStyle& style, const AlbumPages& pages,
                      int page, Callback previous, Callback next);

// One entry of a page: frame, number, and either the name, the picture and a button to the
// entry's card, or "？？？？" and the picture as a black silhouette.
struct AlbumCellStyle {
    engine::Size frame;
    float frameDown = 0;
    float numberSize = 0;
    engine::Color3B numberColor;
    float numberDx = 0;
    float numberDown = 0;
    float nameSize = 0;
    float nameDx = 0;
    float nameDown = 0;
    float picture = 0; // the picture's square and its button's
    float pictureDown = 0;
    float pictureScale = 1;
};
struct AlbumCellContent {
    std::string number;
    bool met = false;
    std::string name;
    std::string picture;
    int buttonTag = 0;
};
inline constexpr const char* kUnknownName = "？？？？";
inline constexpr engine::Color3B kAlbumInk{73, 17, 0};
// Cell places count down from `top` by the cell's row offset.
void showAlbumCell(engine::Node* layer, const AlbumCellStyle& style, AlbumCell cell, float top,
                   const AlbumCellContent& content, Callback openCard);

// What one album lists and how its cells are made.
struct AlbumListing {
    const Table* entries = nullptr; // the table, in order
    const AlbumList* met = nullptr;
    std::size_t idColumn = 0;
    std::size_t nameColumn = 0;
    const char* numberFormat = "";  // printf format of the 1-based place
    const char* picturePrefix = ""; // + id + ".png"
    int buttonTagBase = 0;          // + id
};

// Every cell of a page: the table rows of the page in the cell places of `rowOffsets`.
void showAlbumPage(engine::Node* layer, const AlbumCellStyle& style, const AlbumPages& pages,
                   int page, std::span<const float> rowOffsets, const AlbumListing& listing,
                   const Callback& openCard);

// The id of the entry whose card a cell's button asks for: 0 when the sender names no row of
// the table.
int albumCardId(const AlbumListing& listing, const engine::Node* sender);

// Builds the album again on another page, at once: the page stored under `pageKey`, then the
// new scene. Ignored once the screen is leaving.
void turnAlbumPage(ScreenExit& exit, const char* pageKey, int to,
                   engine::RefPtr<engine::Scene> (*scene)());

} // namespace game
