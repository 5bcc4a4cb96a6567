/*
 * Paints one scene on a 512 by 512 canvas and writes it out as a square PNG in eight sizes.
 * writeIcons replays drawIcon into a fresh draw list and offscreen renderer for each size, so
 * small icons are drawn anew instead of shrunk from the large one. The first failure ends the
 * loop, leaving the sizes already written on disk.
 */
#include "app/Icon.hpp"

#include <filesystem>

#include "platform/math/Letterbox.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/SdlRenderer.hpp"
#include "platform/render/TextureCache.hpp"
#include "platform/services/Log.hpp"

namespace quimbly {
namespace {

constexpr float kCanvas = 512;
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

engine::Color rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// The shaft at night, lava glowing below, a pile of blocks, and Quimbly on
// top of it: a round face with big eyes. Canvas pixels, y up.
void drawIcon(engine::DrawList& d) {
    // Later shapes cover earlier ones, so the order runs from back to front: sky, lava, blocks,
    // face, coin.
    d.verticalGradient({0, 0, kCanvas, kCanvas}, rgb(0x2a, 0x24, 0x3a), rgb(0x12, 0x0f, 0x1a));
    d.verticalGradient({0, 0, kCanvas, 120}, rgb(0xff, 0x8a, 0x1c), rgb(0xc2, 0x2b, 0x0a));
    // The pile.
    d.fillRoundedRect({40, 96, 200, 120}, 14, rgb(0x8a, 0x6a, 0x4a));
    d.fillRoundedRect({268, 96, 204, 170}, 14, rgb(0x6d, 0x7d, 0x8c));
    // Rests on the first block, whose top is at 96 + 120 = 216.
    d.fillRoundedRect({120, 216, 170, 96}, 14, rgb(0xc8, 0x92, 0x5a));
    // Quimbly.
    const engine::Vec2 face{205, 380};
    // The dark disc shows as a rim 92 - 80 = 12 units wide around the green one.
    d.fillCircle(face, 92, rgb(0x2b, 0x1d, 0x12));
    d.fillCircle(face, 80, rgb(0x7f, 0xd6, 0x4b));
    for (const float dx : {-32.0f, 32.0f}) {
        d.fillCircle({face.x + dx, face.y + 18}, 24, rgb(0xff, 0xff, 0xff));
        d.fillCircle({face.x + dx + 6, face.y + 14}, 11, rgb(0x1a, 0x14, 0x10));
    }
    d.fillEllipse({face.x, face.y - 34}, {26, 10}, rgb(0x2b, 0x1d, 0x12));
    // A coin in the air.
    d.fillCircle({400, 420}, 34, rgb(0xb8, 0x86, 0x0b));
    d.fillCircle({400, 420}, 26, rgb(0xff, 0xd0, 0x3a));
}

}  // namespace

bool writeIcons(const std::string& dir) {
    for (const int size : kSizes) {
        engine::DrawList list;
        // Canvas units per output pixel: 512 / 16 = 32 for the smallest icon, 1 for the largest.
        list.setPixelSize(kCanvas / static_cast<float>(size));
        drawIcon(list);
        auto renderer = engine::SdlRenderer::offscreen(size, size);
        if (!renderer) return false;
        engine::TextureCache textures;
        renderer->render(list, textures, engine::Letterbox({kCanvas, kCanvas}, {static_cast<float>(size), static_cast<float>(size)}));
        const std::filesystem::path folder = std::filesystem::path(dir) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        // A folder that already exists is no error, so icons can be written again over old ones.
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            engine::log::error("cannot make {}: {}", folder.string(), ec.message());
            return false;
        }
        if (!renderer->saveScreenshot((folder / "quimbly.png").string())) return false;
    }
    return true;
}

}  // namespace quimbly
