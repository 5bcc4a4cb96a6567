#include "platform/data/DataFiles.hpp"

#include <algorithm>
#include <fstream>

#include "platform/data/DataError.hpp"

namespace engine {
namespace fs = std::filesystem;
namespace {

// `file` lies inside `dir` (it was found there), so its name relative to the
// folder is worked out from the two paths alone, with no look at the disk.
DataFile readFile(const fs::path& dir, const fs::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::string text;
    if (in) {
        const std::streamoff size = in.tellg();
        if (size > 0) {
            text.resize(static_cast<size_t>(size));
            in.seekg(0);
            in.read(text.data(), size);
        }
    }
    if (!in) throw DataError(file.string() + ": cannot be read");
    return {file.lexically_relative(dir).generic_string(), std::move(text)};
}

void readFolder(const fs::path& dir, const char* folder, std::vector<DataFile>& out) {
    const fs::path root = dir / folder;
    if (!fs::is_directory(root)) return;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".json") out.push_back(readFile(dir, entry.path()));
}

}  // namespace

std::vector<DataFile> readDataFiles(const fs::path& dataDir) {
    if (!fs::is_directory(dataDir)) throw DataError(dataDir.string() + ": data folder not found");
    std::vector<DataFile> files;
    if (fs::is_regular_file(dataDir / "scenes.json")) files.push_back(readFile(dataDir, dataDir / "scenes.json"));
    readFolder(dataDir, "scenes", files);
    readFolder(dataDir, "templates", files);
    std::sort(files.begin(), files.end(), [](const DataFile& a, const DataFile& b) { return a.path < b.path; });
    return files;
}

}  // namespace engine
