/*
 * Builds the new file under a temporary name and gives it the target's name only after the writes
 * and the close have succeeded.
 */
#include "platform/services/ReplaceFile.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {

bool replaceFile(const std::filesystem::path& file, const std::vector<std::string_view>& pieces, std::string& error) {
    const std::filesystem::path part = file.string() + ".part" + std::to_string(getpid());
    std::FILE* out = std::fopen(part.c_str(), "wb");
    if (!out) {
        error = "cannot create " + part.string() + ": " + std::strerror(errno);
        return false;
    }
    bool written = true;
    // Empty pieces are skipped because fwrite returns 0 for them, which would look like a failure.
    for (const std::string_view piece : pieces)
        if (!piece.empty() && std::fwrite(piece.data(), piece.size(), 1, out) != 1) {
            written = false;
            break;
        }
    if (!written) error = "cannot write " + part.string() + ": " + std::strerror(errno);
    // Buffered bytes may be written only now, so a full disk can first show here; an earlier error
    // message is kept.
    if (std::fclose(out) != 0 && written) {
        written = false;
        error = "cannot write " + part.string() + ": " + std::strerror(errno);
    }
    std::error_code failed;
    if (written) {
        std::filesystem::rename(part, file, failed);
        if (!failed) return true;
        error = "cannot replace " + file.string() + ": " + failed.message();
    }
    std::filesystem::remove(part, failed);
    return false;
}

}  // namespace engine
