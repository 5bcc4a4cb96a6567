#include "platform/data/DataFiles.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/data/DataError.hpp"

namespace engine {
namespace fs = std::filesystem;
namespace {

DataFile readFile(const fs::path& dir, const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) throw DataError(file.string() + ": cannot be read");
    return {fs::relative(file, dir).generic_string(), text.str()};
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
