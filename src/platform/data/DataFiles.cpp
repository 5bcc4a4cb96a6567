#include "platform/data/DataFiles.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <numeric>

#include "platform/data/DataError.hpp"
#include "platform/services/WorkerPool.hpp"

namespace engine {
namespace fs = std::filesystem;
namespace {

// The whole file into `text`; false where it cannot be read.
bool readWhole(const fs::path& file, std::string& text) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        const auto size = static_cast<size_t>(st.st_size);
        text.resize(size);
        size_t got = 0;
        while (got < size) {
            const ssize_t n = ::read(fd, text.data() + got, size - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        ok = got == size;
    }
    ::close(fd);
    return ok;
}

void findIn(const fs::path& dir, const char* folder, std::vector<fs::path>& out) {
    const fs::path root = dir / folder;
    if (!fs::is_directory(root)) return;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".json") out.push_back(entry.path());
}

}  // namespace

std::vector<DataFile> readDataFiles(const fs::path& dataDir) {
    if (!fs::is_directory(dataDir)) throw DataError(dataDir.string() + ": data folder not found");
    std::vector<fs::path> found;
    if (fs::is_regular_file(dataDir / "scenes.json")) found.push_back(dataDir / "scenes.json");
    findIn(dataDir, "scenes", found);
    findIn(dataDir, "templates", found);

    // Each file was found inside the folder, so its name relative to it is
    // worked out from the two paths alone, with no look at the disk.
    std::vector<DataFile> files(found.size());
    for (size_t i = 0; i < found.size(); ++i) files[i].path = found[i].lexically_relative(dataDir).generic_string();
    std::vector<size_t> order(found.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return files[a].path < files[b].path; });

    // A hundred small files: read side by side, each into memory of its own.
    std::vector<char> readable(found.size(), 0);
    WorkerPool::shared().run(static_cast<int>(found.size()), [&](int i) {
        const auto at = static_cast<size_t>(i);
        try {
            readable[at] = readWhole(found[at], files[at].text);
        } catch (const std::bad_alloc&) {
            readable[at] = 0;
        }
    });
    std::vector<DataFile> sorted;
    sorted.reserve(files.size());
    for (size_t i : order) {
        if (!readable[i]) throw DataError(found[i].string() + ": cannot be read");
        sorted.push_back(std::move(files[i]));
    }
    return sorted;
}

}  // namespace engine
