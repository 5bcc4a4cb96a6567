// Work kept between launches is used only when it is whole and of the same
// key; anything else reads as nothing, so the caller makes it afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/services/KeptFile.hpp"
#include "platform/store/StoreTestSupport.hpp"

namespace {

using engine::readKeptFile;
using engine::writeKeptFile;
using engine::test::readBytes;
using engine::test::writeBytes;

TEST(KeptFile, WhatIsWrittenIsReadBackUnderItsKeyOnly) {
    engine::test::TempDir dir;
    const auto file = dir.path() / "deeper" / "kept.bin";  // the folder is made
    // The length is given because the literal holds a null byte: 5 + 1 + 8 = 14. Without it the
    // string would end after "stems".
    const std::string payload = std::string("stems\0and more", 14) + std::string(5000, 'x');
    ASSERT_TRUE(writeKeptFile(file, 42, payload));
    EXPECT_EQ(readKeptFile(file, 42), payload);
    EXPECT_EQ(readKeptFile(file, 43), std::nullopt) << "another key";
    EXPECT_EQ(readKeptFile(dir.path() / "missing.bin", 42), std::nullopt);
    // Writes over the same path with a new key, so the old key must stop matching even though the
    // file is there.
    ASSERT_TRUE(writeKeptFile(file, 7, ""));
    // An empty payload comes back as an empty string, which the caller can tell from nullopt, the
    // answer for no usable file.
    EXPECT_EQ(readKeptFile(file, 7), std::string()) << "empty bytes are kept too";
    EXPECT_EQ(readKeptFile(file, 42), std::nullopt) << "replaced";
    // Looks through the folder after two successful writes; a temporary file left by either would
    // show up under another name.
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().filename(), "kept.bin") << "no part file is left behind";
}

TEST(KeptFile, ADamagedOrForeignFileReadsAsNothing) {
    engine::test::TempDir dir;
    const auto file = dir.path() / "kept.bin";
    const std::string payload(3000, 'p');
    ASSERT_TRUE(writeKeptFile(file, 9, payload));
    // The undamaged bytes are kept so that each case starts from a good file and not from the
    // damage of the case before.
    const std::string whole = readBytes(file.string());
    const struct {
        const char* what;
        // Takes its string by value, so a case can change it in place without touching the good
        // copy.
        std::function<std::string(std::string)> damage;
    } cases[] = {
        {"cut short in the bytes", [](std::string s) { return s.substr(0, s.size() - 1); }},
        {"cut short in the header", [](std::string s) { return s.substr(0, 12); }},
        {"empty", [](std::string) { return std::string(); }},
        {"one more byte", [](std::string s) { return s + "!"; }},
        {"a byte changed", [](std::string s) { s[s.size() / 2] ^= 0x10; return s; }},
        {"another kind of file", [](std::string) { return std::string("not a kept file at all, only text"); }},
        {"another format's magic", [](std::string s) { s[0] = 'X'; return s; }},
    };
    for (const auto& c : cases) {
        writeBytes(file.string(), c.damage(whole));
        EXPECT_EQ(readKeptFile(file, 9), std::nullopt) << c.what;
    }
    // Shows that the failures above came from the damage: the same bytes, put back unchanged, are
    // accepted under the same key.
    writeBytes(file.string(), whole);
    EXPECT_EQ(readKeptFile(file, 9), payload) << "and whole again it reads";
}

// Damage is found wherever it lies: in the words hashed side by side, in
// the words after them and in the last bytes, short inputs and long.
TEST(KeptFile, TheHashChangesWithAnyOneByte) {
    // The sizes sit on both sides of 8 and 64 bytes, so inputs just short of a block, exactly one
    // block and one byte over are all covered.
    for (const size_t size : {1u, 7u, 8u, 63u, 64u, 65u, 100u, 1000u}) {
        std::string bytes(size, '\0');
        // The step of 37 is odd, so the values do not repeat within 256 bytes and neighbouring
        // bytes differ.
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 37 + 11);
        const std::uint64_t whole = engine::hashBytes(bytes.data(), bytes.size());
        for (size_t i = 0; i < size; ++i) {
            std::string changed = bytes;
            // Flips only the lowest bit, the smallest change a byte can have.
            changed[i] = static_cast<char>(changed[i] ^ 0x01);
            ASSERT_NE(engine::hashBytes(changed.data(), changed.size()), whole) << "byte " << i << " of " << size;
        }
        // Same bytes with an explicit seed of 2, where the calls above use the default.
        EXPECT_NE(engine::hashBytes(bytes.data(), bytes.size(), 2), whole) << "the seed counts too";
    }
}

TEST(KeptFile, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
    engine::test::TempDir dir;
    const auto blocker = dir.path() / "a-file";
    writeBytes(blocker.string(), "in the way");
    // The parent path is a regular file, so no folder can be made there. The write has to return
    // false, and the file in the way must keep its content.
    EXPECT_FALSE(writeKeptFile(blocker / "kept.bin", 1, "bytes")) << "its folder is a file";
    EXPECT_EQ(readBytes(blocker.string()), "in the way");
}

}  // namespace
