/*
 * Saves a run's input as JSON, reads it back with checks on its shape, and provides the sources
 * that capture and replay it. While recording, the newest frame's event list is attached to the
 * input state for as long as the inner source polls. On replay the stored events go through
 * InputState::apply, which makes the same calls again. A frame's time is filled in by the
 * following poll, so finish() has to run after the last frame and before save().
 */
#include "platform/input/InputRecording.hpp"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/input/InputState.hpp"

namespace engine {

namespace {

constexpr const char* kFormat = "quimbly-recording";
using Json = nlohmann::json;

// The order is fixed, since eventFromJson reads by index: setting the axis "move" to 0.5 gives
// ["axis",0,"move",0.5,0.0,0.0].
Json eventToJson(const InputEvent& e) {
    return Json::array({inputEventName(e.kind), e.id, e.name, e.value.x, e.value.y, e.value.z});
}

// A recording is written by the game and holds two levels of lists inside
// the frame list; anything far deeper is not one, and is refused while it is
// parsed, before any recursive walk over it could exhaust the stack.
constexpr int kMaxDepth = 16;

// A finite number in the float range.
bool floatOf(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // The range is checked while the number is still a double: 1e39 is finite there but beyond any
    // float, and narrowing it would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
    out = static_cast<float>(d);
    return true;
}

bool intOf(const Json& j, int& out) {
    if (!j.is_number_integer()) return false;
    // The parser stores non-negative whole numbers as unsigned, so these are compared as unsigned:
    // 4294967296 is refused instead of wrapping to 0.
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)) return false;
    } else if (j.get<int64_t>() < INT_MIN || j.get<int64_t>() > INT_MAX) {
        return false;
    }
    out = static_cast<int>(j.get<int64_t>());
    return true;
}

// What a field held, short enough for one line of an error message.
std::string describe(const Json& j) {
    if (j.is_object()) return "an object";
    if (j.is_array()) return "a list";
    std::string text = j.dump();
    // Up to 40 bytes stay whole; longer text becomes its first 37 plus three dots, 40 again.
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

InputEvent eventFromJson(const Json& j, const std::string& where) {
    InputEvent e;
    // The order of the tests matters: && stops at the first failure, so the list is known to hold
    // six items before any is indexed.
    const bool shaped = j.is_array() && j.size() == 6 && j[0].is_string() && intOf(j[1], e.id) && j[2].is_string() &&
                        floatOf(j[3], e.value.x) && floatOf(j[4], e.value.y) && floatOf(j[5], e.value.z);
    if (!shaped) throw InputRecordingError(where + ": expected [kind, id, name, x, y, z] with a whole number id and finite numbers");
    if (!inputEventKind(j[0].get<std::string>(), e.kind))
        throw InputRecordingError(where + ": unknown input event \"" + j[0].get<std::string>() + "\"");
    e.name = j[2].get<std::string>();
    return e;
}

// Counts the open lists and objects as the parser meets them and throws at the seventeenth level,
// before anything deeper is built.
Json parseLimited(const std::string& text, const std::string& path) {
    int depth = 0;
    auto limit = [&](int, Json::parse_event_t event, Json&) {
        if (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) {
            if (++depth > kMaxDepth)
                throw InputRecordingError(path + ": not a Quimbly recording (lists or objects nested deeper than " +
                                          std::to_string(kMaxDepth) + ")");
        } else if (event == Json::parse_event_t::object_end || event == Json::parse_event_t::array_end) {
            --depth;
        }
        // True keeps the parsed value; false would drop it from the result.
        return true;
    };
    // With the parser's exceptions off, malformed text comes back as a discarded value that
    // parse() tests for; the exception from the depth check still gets out.
    return Json::parse(text, limit, false);
}

}  // namespace

void InputRecording::save(const std::string& path) const {
    Json frameList = Json::array();
    for (const RecordedFrame& f : frames) {
        Json events = Json::array();
        for (const InputEvent& e : f.events) events.push_back(eventToJson(e));
        frameList.push_back(Json::array({f.deltaTime, std::move(events)}));
    }
    const Json doc = {{"format", kFormat}, {"version", kVersion}, {"seed", seed},
                      {"scene", scene},    {"theme", theme},      {"frames", std::move(frameList)}};
    // An existing file is replaced. A failed open leaves the stream in its error state, so the
    // write does nothing and the check after it reports the failure.
    std::ofstream out(path, std::ios::trunc);
    out << doc.dump() << '\n';
    if (!out) throw InputRecordingError(path + ": cannot write the recording");
}

InputRecording InputRecording::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw InputRecordingError(path + ": cannot read the file");
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

InputRecording InputRecording::parse(const std::string& text, const std::string& path) {
    const Json doc = parseLimited(text, path);
    // contains() comes before each lookup because indexing a const JSON object by a missing key is
    // undefined.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("format") || doc["format"] != kFormat)
        throw InputRecordingError(path + ": not a Quimbly recording");
    int version = 0;
    // Tested before the other fields, so that a recording of another version is reported as such
    // and not as one with missing or odd fields.
    if (!doc.contains("version") || !intOf(doc["version"], version) || version != kVersion)
        throw InputRecordingError(path + ": recording version " + (doc.contains("version") ? describe(doc["version"]) : "none") +
                                  ", this game plays version " + std::to_string(kVersion));
    auto field = [&](const char* name) -> const Json& {
        if (!doc.contains(name)) throw InputRecordingError(path + ": \"" + name + "\" is missing");
        return doc[name];
    };
    // Builds the error and leaves the throw to the caller. It looks the field up again, so use it
    // only for a name already known to be present.
    auto wrong = [&](const char* name, const char* expected) {
        return InputRecordingError(path + ": \"" + name + "\" should be " + expected + ", not " + describe(doc[name]));
    };
    InputRecording r;
    // Refuses negative numbers and fractions, and also whole numbers beyond 64 bits, which the
    // parser turns into floating point.
    if (!field("seed").is_number_unsigned()) throw wrong("seed", "a whole number from 0 to 18446744073709551615");
    r.seed = doc["seed"].get<uint64_t>();
    if (!field("scene").is_string()) throw wrong("scene", "a scene name");
    r.scene = doc["scene"].get<std::string>();
    // The one optional field: without it the theme stays empty, which has its own meaning in the
    // recording.
    if (doc.contains("theme")) {
        if (!doc["theme"].is_string()) throw wrong("theme", "a theme name");
        r.theme = doc["theme"].get<std::string>();
    }
    const Json& frames = field("frames");
    if (!frames.is_array()) throw wrong("frames", "a list");
    // A run that played no frame was never recorded; and a replay's length is its frame count.
    if (frames.empty()) throw InputRecordingError(path + ": \"frames\" is empty: a recording holds at least one frame");
    r.frames.reserve(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        // Messages count frames from 1, as poll() does, so "frame 1" is frames[0].
        const std::string where = path + ": frame " + std::to_string(i + 1);
        const Json& f = frames[i];
        RecordedFrame rf;
        // floatOf fills the time before the comparison with 0 reads it, so these tests must keep
        // their order.
        if (!f.is_array() || f.size() != 2 || !floatOf(f[0], rf.deltaTime) || rf.deltaTime < 0 || !f[1].is_array())
            throw InputRecordingError(where + ": expected [frame time, [events]] with a frame time of 0 or more");
        for (const Json& e : f[1]) rf.events.push_back(eventFromJson(e, where));
        r.frames.push_back(std::move(rf));
    }
    return r;
}

// Relies on being polled before the frame's time is set, as Game::frame does: unscaledDeltaTime
// then still holds the previous frame's clamped time.
void RecordingInputSource::poll(uint64_t frame, InputState& input) {
    // The time of a frame is known when the next one begins.
    if (!recording_.frames.empty()) recording_.frames.back().deltaTime = time_.unscaledDeltaTime;
    // Added before its event list is handed out, because growing the vector may move every frame
    // in it.
    recording_.frames.emplace_back();
    input.setRecorder(&recording_.frames.back().events);
    if (inner_) inner_->poll(frame, input);
    // Detached before returning, since the next poll may move the list this pointer refers to.
    input.setRecorder(nullptr);
}

// In a run of three frames, polls 2 and 3 fill in the times of frames 1 and 2, and this call fills
// in the third, which would otherwise stay 0.
void RecordingInputSource::finish() {
    if (!recording_.frames.empty()) recording_.frames.back().deltaTime = time_.unscaledDeltaTime;
}

// Frame numbers start at 1; frame 0 and frames past the end add no events, so what was held stays
// held. Only events are played here: the recorded frame times have to reach Game::frame
// separately.
void ReplayInputSource::poll(uint64_t frame, InputState& input) {
    if (frame == 0 || frame > recording_.frames.size()) return;
    for (const InputEvent& e : recording_.frames[frame - 1].events) input.apply(e);
}

}  // namespace engine
