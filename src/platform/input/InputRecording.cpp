#include "platform/input/InputRecording.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "platform/input/InputState.hpp"

namespace engine {

namespace {

constexpr const char* kFormat = "quimbly-recording";
using Json = nlohmann::json;

Json eventToJson(const InputEvent& e) {
    return Json::array({inputEventName(e.kind), e.id, e.name, e.value.x, e.value.y, e.value.z});
}

InputEvent eventFromJson(const Json& j, const std::string& where) {
    InputEvent e;
    if (!j.is_array() || j.size() != 6 || !j[0].is_string() || !j[1].is_number_integer() || !j[2].is_string() ||
        !j[3].is_number() || !j[4].is_number() || !j[5].is_number())
        throw InputRecordingError(where + ": expected [kind, id, name, x, y, z]");
    if (!inputEventKind(j[0].get<std::string>(), e.kind))
        throw InputRecordingError(where + ": unknown input event \"" + j[0].get<std::string>() + "\"");
    e.id = j[1].get<int>();
    e.name = j[2].get<std::string>();
    e.value = {j[3].get<float>(), j[4].get<float>(), j[5].get<float>()};
    return e;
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
    std::ofstream out(path, std::ios::trunc);
    out << doc.dump() << '\n';
    if (!out) throw InputRecordingError(path + ": cannot write the recording");
}

InputRecording InputRecording::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw InputRecordingError(path + ": cannot read the file");
    std::stringstream text;
    text << in.rdbuf();
    const Json doc = Json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || doc.value("format", "") != kFormat)
        throw InputRecordingError(path + ": not a Quimbly recording");
    if (!doc.contains("version") || !doc["version"].is_number_integer() || doc["version"].get<int>() != kVersion)
        throw InputRecordingError(path + ": recording version " + (doc.contains("version") ? doc["version"].dump() : "none") +
                                  ", this game plays version " + std::to_string(kVersion));
    InputRecording r;
    try {
        r.seed = doc.at("seed").get<uint64_t>();
        r.scene = doc.at("scene").get<std::string>();
        r.theme = doc.value("theme", "");
        const Json& frames = doc.at("frames");
        if (!frames.is_array()) throw InputRecordingError(path + ": \"frames\" is not a list");
        r.frames.reserve(frames.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            const std::string where = path + ": frame " + std::to_string(i + 1);
            const Json& f = frames[i];
            if (!f.is_array() || f.size() != 2 || !f[0].is_number() || !f[1].is_array())
                throw InputRecordingError(where + ": expected [frame time, [events]]");
            RecordedFrame rf;
            rf.deltaTime = f[0].get<float>();
            for (const Json& e : f[1]) rf.events.push_back(eventFromJson(e, where));
            r.frames.push_back(std::move(rf));
        }
    } catch (const nlohmann::json::exception& e) {
        throw InputRecordingError(path + ": " + e.what());
    }
    return r;
}

void RecordingInputSource::poll(uint64_t frame, InputState& input) {
    // The time of a frame is known when the next one begins.
    if (!recording_.frames.empty()) recording_.frames.back().deltaTime = time_.unscaledDeltaTime;
    recording_.frames.emplace_back();
    input.setRecorder(&recording_.frames.back().events);
    if (inner_) inner_->poll(frame, input);
    input.setRecorder(nullptr);
}

void RecordingInputSource::finish() {
    if (!recording_.frames.empty()) recording_.frames.back().deltaTime = time_.unscaledDeltaTime;
}

void ReplayInputSource::poll(uint64_t frame, InputState& input) {
    if (frame == 0 || frame > recording_.frames.size()) return;
    for (const InputEvent& e : recording_.frames[frame - 1].events) input.apply(e);
}

}  // namespace engine
