// The quick parse of text checked before builds exactly what the library's
// own parse builds (the same kinds of number, keys in the same order), on the
// game's own files and on every form of value; text it does not expect goes
// to the library, which reports it as ever.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/data/DataError.hpp"
#include "platform/data/Json.hpp"
#include "platform/store/StoreTestSupport.hpp"

using namespace engine;

namespace {

// The kind of every value, in the order of the text, as one string.
std::string kinds(const Json& j) {
    std::string out(1, static_cast<char>('a' + static_cast<int>(j.type())));
    if (j.is_object())
        for (const auto& [key, value] : j.items()) out += key + kinds(value);
    if (j.is_array())
        for (const Json& value : j) out += kinds(value);
    return out;
}

void expectAsTheLibraryParses(const std::string& text, const std::string& name) {
    SCOPED_TRACE(name);
    const Json quick = parseCheckedJson(text, name);
    const Json library = Json::parse(text);
    EXPECT_EQ(quick.dump(), library.dump());
    EXPECT_EQ(kinds(quick), kinds(library));
}

TEST(Json, TheQuickParseBuildsWhatTheLibraryBuildsFromTheGamesFiles) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(QUIMBLY_DATA_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        expectAsTheLibraryParses(test::readBytes(entry.path().string()), entry.path().string());
        ++files;
    }
    EXPECT_GT(files, 50) << "the data folder was not found";
}

TEST(Json, TheQuickParseBuildsWhatTheLibraryBuildsFromEveryFormOfValue) {
    const std::string cases[] = {
        " \r\n\t{ \"a\" : [ 1 , -2 , 3.5 , -0 , 0 , 1e3 , -1E-2 , 2.5e+2 , 0.000001 ] } \n",
        // the edges of the whole numbers: unsigned, signed, then doubles
        "[18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809, 9223372036854775808]",
        "[true, false, null, {}, [], [[]], {\"x\": {\"y\": {}}}]",
        R"(["", "plain", "\" \\ \/ \b \f \n \r \t", "\u00e9\u20ac\ud83d\ude00", "é€😀", "\u0000x"])",
        R"({"b": 1, "a": 2, "c": {"z": 0, "y": 1}})",  // keys kept in the order written
        "5", "\"alone\"", "-1.5e-7",
        "\xEF\xBB\xBF{\"after a byte order mark\": 1}",
    };
    for (const std::string& text : cases) expectAsTheLibraryParses(text, text);
}

TEST(Json, TextTheQuickParseDoesNotExpectIsReportedByTheLibrary) {
    const struct {
        std::string text, reported;
    } cases[] = {
        {"{\"a\": 1e400}", "invalid JSON at line 1, column 7: the number 1e400 is out of range"},
        {"[1, 2", "invalid JSON at line 1"},
        {"{\"a\": tru}", "invalid JSON at line 1"},
        {"[01]", "invalid JSON at line 1"},
        {"[\"unterminated]", "invalid JSON at line 1"},
        {"{} extra", "invalid JSON at line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parseCheckedJson(c.text, "data/x.json");
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find("data/x.json: " + c.reported), std::string::npos) << e.what();
        }
    }
}

}  // namespace
