// Our PNG writer, checked by reading its files back with libpng: every pixel
// comes back as it was (which also checks every CRC and the zlib stream's
// Adler-32, which libpng refuses when wrong), for sizes of one band and of
// many, rows cut anywhere, and rows held further apart than they are wide. The
// bytes of a file do not depend on the threads that compressed it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/PngFile.hpp"
#include "platform/render/PngLibpng.hpp"
#include "platform/services/WorkerPool.hpp"
#include "platform/store/StoreTestSupport.hpp"
#include "support/ProgramRun.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Pixels `stride` apart a row; what lies past `width` in a row is not the
// image's and must not reach the file.
struct Pixels {
    int width = 0, height = 0, stride = 0;
    std::vector<Rgba8> data;
    // Steps by stride and not by width, so it finds the right pixel in padded rows as well.
    Rgba8 at(int x, int y) const { return data[static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x)]; }
};

using Paint = std::function<Rgba8(int x, int y, std::uint32_t noise)>;

Pixels paint(int width, int height, int stride, const Paint& colour) {
    Pixels p{width, height, stride, std::vector<Rgba8>(static_cast<size_t>(stride) * static_cast<size_t>(height))};
    // The generator below must start from a value other than zero, since shifts and exclusive ors
    // would keep zero at zero for ever. A fixed start makes the same arguments give the same
    // pixels on each run.
    std::uint32_t state = 2463534242u;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < stride; ++x) {
            // The state advances for each position, padding included and whether or not the colour
            // uses it, so the noise at a pixel depends on the stride too.
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            // Past the width goes a fixed marker colour. If the writer took in padding, the marker
            // would turn up as a wrong pixel on reading back.
            p.data[static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x)] =
                x < width ? colour(x, y, state) : Rgba8{0xde, 0xad, 0xbe, 0xef};
        }
    return p;
}

// All four bytes of the state are used, alpha included, which leaves a compressor almost nothing
// to gain.
Rgba8 noise(int, int, std::uint32_t n) {
    return {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 24)};
}
// The opposite extreme to noise: one long repetition.
Rgba8 flat(int, int, std::uint32_t) { return {40, 90, 200, 255}; }
// On a 720 by 1280 screen green climbs to 1279 / 5 = 255 and blue falls to 255 - 1998 / 8 = 6,
// both without wrapping. Red wraps after every 256 columns.
Rgba8 gradient(int x, int y, std::uint32_t) {
    return {static_cast<uint8_t>(x), static_cast<uint8_t>(y / 5), static_cast<uint8_t>(255 - (x + y) / 8), 255};
}
// Mixes a noisy channel with smooth ones. Alpha follows x + y and wraps at 256, so every degree of
// transparency occurs on a large image, and the colour under zero alpha must survive as well.
Rgba8 fadingAlpha(int x, int y, std::uint32_t n) {
    return {static_cast<uint8_t>(n), static_cast<uint8_t>(200 - y % 200), static_cast<uint8_t>(x * 3), static_cast<uint8_t>(x + y)};
}
// Like a frame of the game: blocks of textured stone on a sky that darkens
// downwards, a few of them see-through.
Rgba8 gameLike(int x, int y, std::uint32_t n) {
    // Cells of 90 by 70 pixels, where a cell is stone when its column and row numbers add up to a
    // multiple of 3. Pixel (0, 0) is stone, and as column 0 is a multiple of 4 it gets the alpha
    // of 160.
    const bool block = (x / 90 + y / 70) % 3 == 0;
    if (!block) return {static_cast<uint8_t>(30 + y / 16), static_cast<uint8_t>(60 + y / 12), 150, 255};
    const auto grain = static_cast<uint8_t>(n % 24);
    return {static_cast<uint8_t>(120 + grain), static_cast<uint8_t>(100 + grain), static_cast<uint8_t>(80 + grain),
            static_cast<uint8_t>((x / 90) % 4 == 0 ? 160 : 255)};
}

class PngFile : public quimbly::test::ProgramFolder {
protected:
    // Writes `p`, reads it back and compares every pixel; "" when all is well.
    std::string roundTrip(const Pixels& p, WorkerPool& pool) {
        const std::string path = (dir_ / "shot.png").string();
        std::string error;
        // The stride is passed along with the width, so the writer has to skip the padding that
        // paint() marked.
        if (!savePng(p.data.data(), p.width, p.height, p.stride, path, error, pool)) return "not written: " + error;
        const Image back = loadPngWithLibpng(path, error);
        if (back.empty()) return "not read back: " + error;
        // Sizes are compared before pixels, so the loops below never look outside the image that
        // was read.
        if (back.width() != p.width || back.height() != p.height)
            return "read back as " + std::to_string(back.width()) + "x" + std::to_string(back.height());
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (back.at(x, y) != p.at(x, y)) return "first wrong pixel at " + std::to_string(x) + "," + std::to_string(y);
        // A successful write must not leave its temporary neighbour behind.
        if (fs::exists(path + ".part")) return "the part file is left behind";
        return "";
    }
};

TEST_F(PngFile, EveryPixelReadsBackAsItWasWritten) {
    struct Case {
        const char* what;
        int width, height, stride;
        Paint colour;
    };
    // The sizes go from a single pixel to many rows, and the very wide case has 20000 * 4 = 80000
    // bytes in each row. The last two cases have padding: 400 - 333 = 67 and 736 - 720 = 16 pixels
    // a row.
    const Case cases[] = {
        {"one pixel", 1, 1, 1, noise},
        {"one row of three", 3, 1, 3, noise},
        {"one column of 300", 1, 300, 1, gradient},
        {"a screen of noise", 720, 1280, 720, noise},
        {"a flat screen", 720, 1280, 720, flat},
        {"a screen of gradients", 720, 1280, 720, gradient},
        {"a screen of fading alpha", 720, 1280, 720, fadingAlpha},
        {"a game-like screen", 720, 1280, 720, gameLike},
        {"a height the bands do not divide", 720, 1001, 720, gameLike},
        {"a few very wide rows, cut inside a row", 20000, 20, 20000, noise},
        {"rows further apart than they are wide", 333, 257, 400, fadingAlpha},
        {"a surface's wide rows", 720, 1280, 736, gameLike},
    };
    WorkerPool pool(3);
    for (const Case& c : cases)
        EXPECT_EQ(roundTrip(paint(c.width, c.height, c.stride, c.colour), pool), "")
            << c.what << " (" << c.width << "x" << c.height << ", rows " << c.stride << " apart)";
}

TEST_F(PngFile, TheFileIsTheSameBytesWhateverThePoolsThreads) {
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{1, 300}, std::pair{20000, 20}}) {
        const Pixels p = paint(width, height, width, gameLike);
        std::string first;
        // 0 helpers leaves the work to the calling thread. That run comes first, so its bytes are
        // the reference for all the others.
        for (int helpers : {0, 1, 3, 7}) {
            WorkerPool pool(helpers);
            const fs::path path = dir_ / ("shot-" + std::to_string(helpers) + ".png");
            std::string error;
            ASSERT_TRUE(savePng(p.data.data(), width, height, width, path.string(), error, pool)) << error;
            const std::string bytes = engine::test::readBytes(path.string());
            // The comparison goes through EXPECT_TRUE so that a mismatch prints the size and the
            // helpers instead of two whole binary files.
            if (first.empty()) first = bytes;
            else EXPECT_TRUE(bytes == first) << width << "x" << height << " with " << helpers << " helpers";
        }
        const fs::path shared = dir_ / "shot-shared.png";
        std::string error;
        // With no pool given, savePng uses its default one, which must not change the bytes
        // either.
        ASSERT_TRUE(savePng(p.data.data(), width, height, width, shared.string(), error)) << error;
        EXPECT_TRUE(engine::test::readBytes(shared.string()) == first) << width << "x" << height << " on the shared pool";
    }
}

TEST_F(PngFile, ASecondWriteReplacesTheFileWhole) {
    const fs::path path = dir_ / "shot.png";
    std::string error;
    // The large file is written first, so bytes of it left behind the small one, or its old size,
    // would show.
    const Pixels big = paint(720, 1280, 720, noise), small = paint(3, 2, 3, flat);
    ASSERT_TRUE(savePng(big.data.data(), big.width, big.height, big.stride, path.string(), error)) << error;
    ASSERT_TRUE(savePng(small.data.data(), small.width, small.height, small.stride, path.string(), error)) << error;
    const Image back = loadPngWithLibpng(path.string(), error);
    ASSERT_EQ(back.width(), 3) << error;
    EXPECT_EQ(back.at(2, 1), small.at(2, 1));
    // The folder's entries are counted, so a leftover of either write fails here whatever its
    // name.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "only the file itself";
}

TEST_F(PngFile, WhatCannotBeWrittenFailsWithTheReason) {
    const Pixels p = paint(4, 4, 4, flat);
    const std::string missing = (dir_ / "no such folder" / "shot.png").string();
    const fs::path taken = dir_ / "taken.png";
    // A folder with the target's own name: a file cannot take its place, so the write must fail
    // and leave it alone.
    fs::create_directory(taken);
    struct Case {
        const char* what;
        const Rgba8* pixels;
        int width, height, stride;
        std::string path, reason;
    };
    // Failures of the file system must name the path, while bad arguments are told apart by a
    // word. A stride of 2 for a width of 4 would make each row share two pixels with the next.
    const Case cases[] = {
        {"a folder that is not there", p.data.data(), 4, 4, 4, missing, missing},
        {"no pixels", nullptr, 4, 4, 4, (dir_ / "a.png").string(), "empty"},
        {"no width", p.data.data(), 0, 4, 4, (dir_ / "b.png").string(), "empty"},
        {"no height", p.data.data(), 4, 0, 4, (dir_ / "c.png").string(), "empty"},
        {"rows closer than they are wide", p.data.data(), 4, 4, 2, (dir_ / "d.png").string(), "overlap"},
        {"a folder in the file's place", p.data.data(), 4, 4, 4, taken.string(), taken.string()},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(savePng(c.pixels, c.width, c.height, c.stride, c.path, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    EXPECT_TRUE(fs::is_directory(taken)) << "the folder in the file's place is still there";
    // The one entry is the folder made above, so none of the failed writes left a file, whole or
    // partial.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "no part file left behind";
}

}  // namespace
