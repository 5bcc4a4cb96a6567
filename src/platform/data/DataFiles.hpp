#pragma once
// The data files as text, read once at start-up, so that everything after
// (checking, building, spawning) works from memory and never from the disk.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct DataFile {
    std::string path;  // relative to the data folder, with '/': "scenes/MainLevel.json"
    std::string text;
};

// The scene list (scenes.json) and every .json file under scenes/ and
// templates/, sorted by path. Throws DataError when the folder is missing or a
// file cannot be read.
std::vector<DataFile> readDataFiles(const std::filesystem::path& dataDir);

}  // namespace engine
