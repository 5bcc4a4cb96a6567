// Our own PNG writer, on zlib. The image is cut into bands of rows that are
// filtered and deflated on the worker pool at the same time, each band on its
// own, then joined into the one zlib stream a PNG holds: every band is raw
// deflate ending on a byte boundary (a sync flush; the last band finishes the
// stream), so the bands' bytes simply follow each other, behind the zlib
// header, and their Adler-32 sums combine into the stream's. Each band is also
// one IDAT chunk, its CRC worked out with the band.
//
// What was measured on the game's own screenshots (720x1280) and chosen:
//   - the Paeth filter on every row: over flat fills, gradients and textures
//     alike it leaves the most zeros, smaller and quicker to deflate than Sub
//     or Up or picking per row; written so that the compiler vectorises it;
//   - deflate's run-length strategy (Z_RLE): quicker than level 1 and, after
//     Paeth, smaller than levels 1 and 2, and than libpng's fast setting (no
//     filter, level 3) on all but a few of the screenshots in docs/, and those
//     within 2%;
//   - a fresh deflate every 64000 bytes of a band (deflateReset, not a new
//     stream): deflate slides its window and hash tables once every 32 KiB
//     past the first 64 KiB, which costs nearly half the compression on a
//     plain menu, and a run-length coder loses next to nothing by forgetting.
// The cut into bands depends on the image's size only, so the file is the
// same bytes whatever the number of threads.
#include "platform/render/PngFile.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/services/ReplaceFile.hpp"
#include "platform/services/WorkerPool.hpp"

namespace engine {

namespace {

using Byte = std::uint8_t;
constexpr std::size_t kBytesPerPixel = 4;
static_assert(sizeof(Rgba8) == kBytesPerPixel, "rows are written as packed RGBA");

constexpr int kMaxBands = 16;  // twice the shared pool's most threads, so none waits long for the last band
constexpr std::size_t kBandBytes = 128 * 1024;  // at least this much per band, or one band
// Under 2 x 32 KiB less deflate's lookahead (262 bytes): no slide ever.
constexpr std::size_t kSegmentBytes = 64000;

constexpr Byte kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Deflate with a 32 KiB window, fastest compression, no preset dictionary.
constexpr Byte kZlibHeader[2] = {0x78, 0x01};
constexpr Byte kPaeth = 4;

void putUint32(Byte* at, std::uint32_t v) {
    at[0] = static_cast<Byte>(v >> 24);
    at[1] = static_cast<Byte>(v >> 16);
    at[2] = static_cast<Byte>(v >> 8);
    at[3] = static_cast<Byte>(v);
}

// The Paeth predictor on 16-bit values: left `a`, above `b`, above-left `c`.
inline Byte paeth(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t x) {
    const std::int16_t towardsB = static_cast<std::int16_t>(b - c), towardsA = static_cast<std::int16_t>(a - c);
    const std::int16_t both = static_cast<std::int16_t>(towardsB + towardsA);
    const std::int16_t pa = towardsB < 0 ? static_cast<std::int16_t>(-towardsB) : towardsB;
    const std::int16_t pb = towardsA < 0 ? static_cast<std::int16_t>(-towardsA) : towardsA;
    const std::int16_t pc = both < 0 ? static_cast<std::int16_t>(-both) : both;
    const std::int16_t predicted = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
    return static_cast<Byte>(x - predicted);
}

// One row, Paeth-filtered against the row above (zeros above the first row).
// The blocks of 16 bytes with no carried state are what lets the loop become
// vector code at the build's optimisation level.
void paethRow(const Byte* __restrict row, const Byte* __restrict above, std::size_t n, Byte* __restrict out) {
    for (std::size_t i = 0; i < kBytesPerPixel; ++i) out[i] = static_cast<Byte>(row[i] - above[i]);
    std::size_t i = kBytesPerPixel;
    for (; i + 16 <= n; i += 16)
        for (std::size_t k = 0; k < 16; ++k)
            out[i + k] = paeth(row[i + k - 4], above[i + k], above[i + k - 4], row[i + k]);
    for (; i < n; ++i) out[i] = paeth(row[i - 4], above[i], above[i - 4], row[i]);
}

// A growing byte buffer that does not clear what it is about to overwrite.
struct Bytes {
    std::unique_ptr<Byte[]> data;
    std::size_t size = 0, capacity = 0;

    void reserve(std::size_t wanted) {
        if (wanted <= capacity) return;
        auto bigger = std::make_unique_for_overwrite<Byte[]>(wanted);
        if (size) std::memcpy(bigger.get(), data.get(), size);
        data = std::move(bigger);
        capacity = wanted;
    }
    void append(const void* bytes, std::size_t n) {
        reserve(std::max(size + n, capacity * 2));
        std::memcpy(data.get() + size, bytes, n);
        size += n;
    }
};

// The pixel rows one band covers: an even cut of the image's height.
struct Rows {
    int first, end;
};
Rows bandRows(int band, int bands, int height) {
    const auto at = [&](int b) { return static_cast<int>(static_cast<std::int64_t>(height) * b / bands); };
    return {at(band), at(band + 1)};
}

int bandCount(int width, int height) {
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(width) * kBytesPerPixel;
    const std::size_t total = rowBytes * static_cast<std::size_t>(height);
    return static_cast<int>(std::clamp<std::size_t>(total / kBandBytes, 1, std::min<std::size_t>(kMaxBands, height)));
}

// One band: its filtered rows deflated, written as a whole IDAT chunk but
// for the length in front and the CRC behind, which the caller adds once the
// last band has the stream's Adler-32 too.
struct Band {
    Bytes chunk;  // length (left blank), "IDAT", data
    std::uint32_t crc = 0;  // of "IDAT" and the data
    std::uint32_t adler = 1;  // of the band's filtered bytes alone
    std::size_t filteredBytes = 0;
    bool ok = false;
};

class BandDeflater {
public:
    BandDeflater() { open_ = deflateInit2(&z_, 1, Z_DEFLATED, -15, 8, Z_RLE) == Z_OK; }
    ~BandDeflater() {
        if (open_) deflateEnd(&z_);
    }
    BandDeflater(const BandDeflater&) = delete;
    BandDeflater& operator=(const BandDeflater&) = delete;

    bool ok() const { return open_; }
    uLong bound(std::size_t bytes) { return deflateBound(&z_, static_cast<uLong>(bytes)); }

    bool feed(const Byte* bytes, std::size_t n, Bytes& out) {
        while (n > 0) {
            if (inSegment_ == kSegmentBytes) {
                if (!pump(Z_SYNC_FLUSH, out) || deflateReset(&z_) != Z_OK) return false;
                inSegment_ = 0;
            }
            const std::size_t take = std::min(n, kSegmentBytes - inSegment_);
            z_.next_in = const_cast<Byte*>(bytes);
            z_.avail_in = static_cast<uInt>(take);
            if (!pump(Z_NO_FLUSH, out)) return false;
            bytes += take;
            n -= take;
            inSegment_ += take;
        }
        return true;
    }

    // Ends the band on a byte boundary; the last band ends the stream.
    bool finish(bool last, Bytes& out) { return pump(last ? Z_FINISH : Z_SYNC_FLUSH, out); }

private:
    bool pump(int flush, Bytes& out) {
        for (;;) {
            if (out.capacity - out.size < 64) out.reserve(out.capacity * 2 + 64);
            z_.next_out = out.data.get() + out.size;
            z_.avail_out = static_cast<uInt>(std::min<std::size_t>(out.capacity - out.size, UINT32_MAX));
            const uInt room = z_.avail_out;
            const int result = deflate(&z_, flush);
            out.size += room - z_.avail_out;
            if (result == Z_STREAM_ERROR) return false;
            if (flush == Z_FINISH ? result == Z_STREAM_END : z_.avail_out != 0 && z_.avail_in == 0) return true;
        }
    }

    z_stream z_{};
    bool open_ = false;
    std::size_t inSegment_ = 0;
};

void compressBand(const Rgba8* pixels, int width, int height, int stride, int band, int bands, Band& out) {
    const Rows rows = bandRows(band, bands, height);
    const std::size_t pixelBytes = static_cast<std::size_t>(width) * kBytesPerPixel;
    const std::size_t rowBytes = pixelBytes + 1;
    out.filteredBytes = rowBytes * static_cast<std::size_t>(rows.end - rows.first);

    BandDeflater deflater;
    if (!deflater.ok()) return;
    const std::size_t segments = out.filteredBytes / kSegmentBytes + 1;
    out.chunk.reserve(8 + sizeof kZlibHeader + deflater.bound(out.filteredBytes) + segments * 16 + 4 + 4);
    out.chunk.append("\0\0\0\0IDAT", 8);
    if (band == 0) out.chunk.append(kZlibHeader, sizeof kZlibHeader);

    std::vector<Byte> filtered(rowBytes), zeros(band == 0 ? pixelBytes : 0);
    filtered[0] = kPaeth;
    const auto rowAt = [&](int y) { return reinterpret_cast<const Byte*>(pixels + static_cast<std::ptrdiff_t>(y) * stride); };
    uLong adler = adler32(0, nullptr, 0);
    for (int y = rows.first; y < rows.end; ++y) {
        paethRow(rowAt(y), y == 0 ? zeros.data() : rowAt(y - 1), pixelBytes, filtered.data() + 1);
        adler = adler32(adler, filtered.data(), static_cast<uInt>(rowBytes));
        if (!deflater.feed(filtered.data(), rowBytes, out.chunk)) return;
    }
    if (!deflater.finish(band == bands - 1, out.chunk)) return;
    out.adler = static_cast<std::uint32_t>(adler);
    out.crc = static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), out.chunk.data.get() + 4, static_cast<uInt>(out.chunk.size - 4)));
    out.ok = true;
}

// A whole chunk with no more than a few bytes of data.
std::vector<Byte> smallChunk(const char (&type)[5], const Byte* data, std::size_t n) {
    std::vector<Byte> chunk(12 + n);
    putUint32(chunk.data(), static_cast<std::uint32_t>(n));
    std::memcpy(chunk.data() + 4, type, 4);
    if (n) std::memcpy(chunk.data() + 8, data, n);
    putUint32(chunk.data() + 8 + n, static_cast<std::uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(4 + n))));
    return chunk;
}

}  // namespace

bool savePng(const Rgba8* pixels, int width, int height, int stride, const std::string& path, std::string& error) {
    return savePng(pixels, width, height, stride, path, error, WorkerPool::shared());
}

bool savePng(const Rgba8* pixels, int width, int height, int stride, const std::string& path, std::string& error,
             WorkerPool& pool) {
    if (!pixels || width <= 0 || height <= 0) {
        error = "the image is empty";
        return false;
    }
    if (stride < width) {
        error = "the rows overlap: " + std::to_string(stride) + " pixels apart, " + std::to_string(width) + " wide";
        return false;
    }

    const int bands = bandCount(width, height);
    std::vector<Band> parts(static_cast<std::size_t>(bands));
    pool.run(bands, [&](int b) { compressBand(pixels, width, height, stride, b, bands, parts[static_cast<std::size_t>(b)]); });

    uLong adler = parts[0].adler;
    for (const Band& part : parts) {
        if (!part.ok) {
            error = "compressing the image failed (out of memory?)";
            return false;
        }
        if (&part != &parts[0]) adler = adler32_combine(adler, part.adler, static_cast<z_off_t>(part.filteredBytes));
    }
    Band& last = parts.back();
    Byte trailer[4];
    putUint32(trailer, static_cast<std::uint32_t>(adler));
    last.chunk.append(trailer, 4);
    last.crc = static_cast<std::uint32_t>(crc32(last.crc, trailer, 4));
    for (Band& part : parts) {
        putUint32(part.chunk.data.get(), static_cast<std::uint32_t>(part.chunk.size - 8));
        Byte crc[4];
        putUint32(crc, part.crc);
        part.chunk.append(crc, 4);
    }

    Byte header[13] = {};
    putUint32(header, static_cast<std::uint32_t>(width));
    putUint32(header + 4, static_cast<std::uint32_t>(height));
    header[8] = 8;  // bits a channel
    header[9] = 6;  // RGBA; compression, filtering and interlacing all the standard 0
    const std::vector<Byte> ihdr = smallChunk("IHDR", header, sizeof header), iend = smallChunk("IEND", nullptr, 0);

    // Written beside the file and then put in its place, so that the file is
    // never seen half written, nor an older one lost to a failed write.
    const auto bytes = [](const auto* data, std::size_t n) { return std::string_view(reinterpret_cast<const char*>(data), n); };
    std::vector<std::string_view> pieces{bytes(kSignature, sizeof kSignature), bytes(ihdr.data(), ihdr.size())};
    for (const Band& p : parts) pieces.push_back(bytes(p.chunk.data.get(), p.chunk.size));
    pieces.push_back(bytes(iend.data(), iend.size()));
    return replaceFile(path, pieces, error);
}

}  // namespace engine
