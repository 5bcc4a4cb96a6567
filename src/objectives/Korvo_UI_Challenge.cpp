/*
 * Turns the local date into English text for a label or the log. The tick compares today with the
 * day last built and calls CurrentDate when they differ, then copies the text to the label.
 */
#include "objectives/Korvo_UI_Challenge.hpp"

#include "platform/scene/Entity.hpp"
#include "platform/services/Log.hpp"
#include "platform/ui/Label.hpp"

namespace Korvo::UI {

namespace {

// The month names are the game's own text, not the machine's locale.
const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};

// Pads with leading zeros up to `digits`: 5 with two digits gives "05". A longer number is kept
// whole, never cut.
std::string padded(int value, int digits) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<size_t>(digits) - s.size(), '0');
    return s;
}

}  // namespace

void Korvo_UI_Challenge::fields(engine::Fields<Korvo_UI_Challenge>& f) {
    f.field("date", &Korvo_UI_Challenge::date);
    f.op("CurrentDate", &Korvo_UI_Challenge::CurrentDate);
}

std::string Korvo_UI_Challenge::dateText(const engine::LocalDateTime& day) {
    // A month outside 1 to 12 is taken as January, which keeps the table index within 0 to 11.
    const int month = day.month >= 1 && day.month <= 12 ? day.month : 1;
    return std::string(kMonths[month - 1]) + " " + padded(day.day, 2) + ", " + padded(day.year, 4);
}

void Korvo_UI_Challenge::CurrentDate() {
    const engine::LocalDateTime now = engine::Clock::now();
    builtFor_ = {now.year, now.month, now.day};
    date = dateText(now);
    engine::log::info("Todays Date: {}", date);
}

void Korvo_UI_Challenge::onTick(float) {
    auto* label = entity().get<engine::Label>();
    if (!label) {
        setTicking(false);  // nothing to show: the date is built when asked
        return;
    }
    const engine::LocalDateTime now = engine::Clock::now();
    // builtFor_ starts as 0, 0, 0, which matches no real day, so the first tick with a label
    // builds the text.
    if (now.year != builtFor_.year || now.month != builtFor_.month || now.day != builtFor_.day) CurrentDate();
    if (label->text != date) label->text = date;
}

}  // namespace Korvo::UI
