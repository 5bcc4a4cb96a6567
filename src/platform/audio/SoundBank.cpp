/*
 * Turns the bank's JSON text into recipes and answers lookups by event path. parse() reads the
 * music and the events before the aliases, because an alias is checked against both. The load()
 * that takes a mark file picks between the full and the shorter JSON parse, and goes through
 * parse() either way. Lookups pass through resolve() first, so an alias behaves like the event or
 * the music it plays.
 */
#include "platform/audio/SoundBank.hpp"

#include <fstream>
#include <sstream>

#include "platform/audio/BankReader.hpp"
#include "platform/audio/MusicRecipeReader.hpp"
#include "platform/audio/SoundRecipeReader.hpp"
#include "platform/data/DataError.hpp"
#include "platform/services/KeptFile.hpp"

namespace engine::audio {
namespace {

constexpr std::string_view kEventPrefix = "event:/";

void readEvents(BankReader& reader, const Json& v, SoundBank& bank) {
    if (!v.is_object()) reader.failField("events", "expected an object of sounds by event path");
    for (auto it = v.begin(); it != v.end(); ++it) {
        BankReader::Scope scope(reader, "event \"" + it.key() + "\"");
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for the prefix.
        if (it.key().rfind(kEventPrefix, 0) != 0) reader.fail("an event path starts with \"event:/\"");
        // The path is also the sound's name, from which the noise seeds of its layers are derived,
        // so renaming an event changes its noise unless the layers set their own seeds.
        bank.events.emplace(it.key(), readSound(reader, it.value(), it.key()));
    }
}

void readClips(BankReader& reader, const Json& v, SoundBank& bank) {
    if (!v.is_object()) reader.failField("clips", "expected an object of sounds by clip name");
    for (auto it = v.begin(); it != v.end(); ++it) {
        BankReader::Scope scope(reader, "clip \"" + it.key() + "\"");
        bank.clips.emplace(it.key(), readSound(reader, it.value(), it.key()));
    }
}

void readAliases(BankReader& reader, const Json& v, SoundBank& bank) {
    if (!v.is_object()) reader.failField("aliases", "expected an object of event paths by event path");
    for (auto it = v.begin(); it != v.end(); ++it) {
        BankReader::Scope scope(reader, "alias \"" + it.key() + "\"");
        if (it.key().rfind(kEventPrefix, 0) != 0) reader.fail("an event path starts with \"event:/\"");
        if (!it.value().is_string()) reader.fail("expected the path of the event it plays");
        const std::string target = it.value().get<std::string>();
        // An alias may not share a path with a real sound, since resolve() looks at the aliases
        // first and would hide that sound.
        if (bank.events.count(it.key()) || (bank.music && bank.music->event == it.key()))
            reader.fail("the path is already a sound of its own");
        // A target must be an event or the music, never another alias. This rules out chains and
        // cycles, so resolve() needs a single lookup.
        if (!bank.events.count(target) && !(bank.music && bank.music->event == target))
            reader.fail("plays \"" + target + "\", which is not in the bank");
        bank.aliases.emplace(it.key(), target);
    }
}

}  // namespace

SoundBank SoundBank::parse(const std::string& text, const std::string& file, bool checkedBefore) {
    const Json root = checkedBefore ? parseCheckedJson(text, file) : parseJson(text, file);
    BankReader reader(file);
    reader.object(root, "the sound bank");
    reader.onlyKeys(root, {"music", "events", "clips", "aliases"});
    SoundBank bank;
    if (root.contains("music")) {
        bank.music = readMusic(reader, root["music"]);
        // Taken from the parsed value rather than cut from the file, so changes to other entries
        // of the bank leave the key of the rendered stems alone.
        bank.musicText = root["music"].dump();
    }
    if (root.contains("events")) readEvents(reader, root["events"], bank);
    if (bank.music && bank.events.count(bank.music->event))
        reader.fail("\"" + bank.music->event + "\" is both the music and an event");
    if (root.contains("clips")) readClips(reader, root["clips"], bank);
    if (root.contains("aliases")) readAliases(reader, root["aliases"], bank);
    return bank;
}

namespace {

std::string bankText(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk; the key of the mark is made from them.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(path + ": cannot read the sound bank");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr std::string_view kChecked = "checked in full";

}  // namespace

SoundBank SoundBank::load(const std::string& path) { return parse(bankText(path), path); }

SoundBank SoundBank::load(const std::string& path, const std::filesystem::path& checkedMark) {
    const std::string text = bankText(path);
    // A program that cannot tell which build it is trusts no mark.
    const std::uint64_t program = checkedMark.empty() ? 0 : programIdentity();
    if (program == 0) return parse(text, path);
    // The key is made from both the program and the text, so a mark stands for this build having
    // read this bank, not for the bank alone.
    const std::uint64_t key = keyOf(program, text);
    if (const auto mark = readKeptFile(checkedMark, key); mark && mark->view() == kChecked) return parse(text, path, true);
    SoundBank bank = parse(text, path);  // throws on a fault: no mark then
    writeKeptFile(checkedMark, key, kChecked);
    return bank;
}

// The result is a view of either the alias's stored target or the caller's own `path`, so it must
// not outlive the bank or that string.
std::string_view SoundBank::resolve(std::string_view path) const {
    const auto alias = aliases.find(path);
    return alias != aliases.end() ? std::string_view(alias->second) : path;
}

bool SoundBank::isMusic(std::string_view path) const { return music && resolve(path) == music->event; }

bool SoundBank::hasEvent(std::string_view path) const {
    return isMusic(path) || events.find(resolve(path)) != events.end();
}

// Lists the music first, then the events, then the aliases. In a bank made by parse() no path
// comes twice, as overlaps between the three are refused there.
std::vector<std::string> SoundBank::eventPaths() const {
    std::vector<std::string> paths;
    if (music) paths.push_back(music->event);
    for (const auto& [path, recipe] : events) paths.push_back(path);
    for (const auto& [path, target] : aliases) paths.push_back(path);
    return paths;
}

}  // namespace engine::audio
