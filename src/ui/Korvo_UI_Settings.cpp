/*
 * Ties the settings controls to the stored profile and to the current values in Korvo_UI_Manager.
 * A change made by the player goes through a handler, which checks the gate, stores the value and
 * updates the manager. Each tick then reads the store back and sets the controls from it without
 * notifying, so a change that was not stored does not last on screen. The gate is GameManager's
 * settings flag, which the pause menu switches. Stored values must be read before onStart, which
 * shows them and then attaches the listeners.
 */
#include "ui/Korvo_UI_Settings.hpp"

#include "core/GameManager.hpp"
#include "core/ProfileKeys.hpp"
#include "core/ProfileRows.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Rounding.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Dropdown.hpp"
#include "platform/ui/Slider.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "ui/Korvo_UI_Purgatory.hpp"

namespace Korvo::UI {

namespace {

// What the profile holds when the player never touched a setting.
constexpr float kVolumeAbsent = 1;
constexpr int kSchemeAbsent = 1;  // follow the finger
constexpr int kTiltAbsent = 0;

// Sets the slider without notifying: a notifying call would run the handler, which would store the
// value again and ask for a sound sample on every tick.
void show(const engine::Ref<engine::Slider>& slider, float value) {
    if (engine::Slider* s = slider.get()) s->setValueWithoutNotify(value);
}

// The slider's new value is dropped here, because the handlers take no argument and read the
// control themselves.
void listen(const engine::Ref<engine::Slider>& slider, Korvo_UI_Settings* settings, void (Korvo_UI_Settings::*handler)()) {
    if (engine::Slider* s = slider.get()) s->addListener([settings, handler](float) { (settings->*handler)(); });
}

}  // namespace

void Korvo_UI_Settings::fields(engine::Fields<Korvo_UI_Settings>& f) {
    f.field("tutorial", &Korvo_UI_Settings::tutorial);
    f.field("controlType", &Korvo_UI_Settings::controlType);
    f.field("mainSettingsPanel", &Korvo_UI_Settings::mainSettingsPanel);
    f.field("soundSettingsPanel", &Korvo_UI_Settings::soundSettingsPanel);
    f.field("masterVolumeSlider", &Korvo_UI_Settings::masterVolumeSlider);
    f.field("musicVolumeSlider", &Korvo_UI_Settings::musicVolumeSlider);
    f.field("soundVolumeSlider", &Korvo_UI_Settings::soundVolumeSlider);
    f.field("abTestSlider", &Korvo_UI_Settings::abTestSlider);
    f.field("volumeSample_snd", &Korvo_UI_Settings::volumeSample_snd);
    f.field("sampleInterval", &Korvo_UI_Settings::sampleInterval);
    f.op("MasterVolumeSlider", &Korvo_UI_Settings::MasterVolumeSlider);
    f.op("MusicVolumeSlider", &Korvo_UI_Settings::MusicVolumeSlider);
    f.op("SoundVolumeSlider", &Korvo_UI_Settings::SoundVolumeSlider);
    f.op("ABTestSlider", &Korvo_UI_Settings::ABTestSlider);
    f.op("ControlSchemeDropdown", &Korvo_UI_Settings::ControlSchemeDropdown);
    f.op("TutorialClick", &Korvo_UI_Settings::TutorialClick);
    f.op("ShowSoundSettings", &Korvo_UI_Settings::ShowSoundSettings);
    f.op("ShowMainSettings", &Korvo_UI_Settings::ShowMainSettings);
}

// Swaps 0 and 1 and passes other values through: the first dropdown entry is scheme 1, the second
// scheme 0, and entry 2 stays 2.
int Korvo_UI_Settings::SchemeOfIndex(int index) {
    if (index == 0) return 1;
    if (index == 1) return 0;
    return index;
}

// The swap is its own inverse, so the same function serves both ways. A change that breaks this
// symmetry needs a separate inverse here, or the dropdown will show a different entry from the one
// chosen.
int Korvo_UI_Settings::IndexOfScheme(int scheme) { return SchemeOfIndex(scheme); }

// ---- life ------------------------------------------------------------------------------

void Korvo_UI_Settings::readStored() {
    const engine::PreferencesStore& store = scene().store();
    masterVolume = storedFloat(store, ProfileKeys::MasterVolume, kVolumeAbsent);
    musicVolume = storedFloat(store, ProfileKeys::MusicVolume, kVolumeAbsent);
    soundVolume = storedFloat(store, ProfileKeys::SoundVolume, kVolumeAbsent);
    controlScheme = storedInt(store, ProfileKeys::ControlScheme, kSchemeAbsent);
    abTest = storedInt(store, ProfileKeys::ABTest, kTiltAbsent);
}

// Fills the fields before onStart puts them on the controls.
void Korvo_UI_Settings::onCreate() { readStored(); }

// Reports the first missing control and no further ones, and does not stop the start. The control
// type dropdown and the abTest slider are not checked, and the code below skips whatever is
// absent.
void Korvo_UI_Settings::requireControls() {
    const char* missing = !masterVolumeSlider ? "masterVolumeSlider"
                          : !musicVolumeSlider ? "musicVolumeSlider"
                          : !soundVolumeSlider ? "soundVolumeSlider"
                          : !tutorial          ? "tutorial"
                                               : nullptr;
    if (missing) engine::log::error("Korvo_UI_Settings on \"{}\" has no {}", entity().name(), missing);
}

void Korvo_UI_Settings::onStart() {
    requireControls();
    // Each slider gets its value before its listener, so the starting values are not taken for
    // changes by the player.
    show(masterVolumeSlider, masterVolume);
    listen(masterVolumeSlider, this, &Korvo_UI_Settings::MasterVolumeSlider);
    show(musicVolumeSlider, musicVolume);
    listen(musicVolumeSlider, this, &Korvo_UI_Settings::MusicVolumeSlider);
    show(soundVolumeSlider, soundVolume);
    listen(soundVolumeSlider, this, &Korvo_UI_Settings::SoundVolumeSlider);
    show(abTestSlider, static_cast<float>(abTest));
    listen(abTestSlider, this, &Korvo_UI_Settings::ABTestSlider);
    if (engine::Dropdown* dropdown = controlType.get()) dropdown->addListener([this](int) { ControlSchemeDropdown(); });
    if (engine::Button* button = tutorial.get()) button->addListener([this] { TutorialClick(); });
    showPage(false);
}

// The controls always show what is stored, so one moved while the gate is
// closed springs back. A closed panel opens again on its main page.
void Korvo_UI_Settings::onTick(float) {
    // Unscaled, because the panel is used while the pause menu holds the time scale at 0.
    sampleClock_ -= scene().time().unscaledDeltaTime;
    // A sample still waiting when the panel closes is dropped, so it does not sound after the
    // player has left.
    if (!gateOpen()) samplePending_ = false;
    if (samplePending_ && sampleClock_ <= 0) sampleVolume();
    // The store overrules the fields on every tick, so a handler that changed its field without
    // storing it would lose the change here.
    readStored();
    show(masterVolumeSlider, masterVolume);
    show(musicVolumeSlider, musicVolume);
    show(soundVolumeSlider, soundVolume);
    show(abTestSlider, static_cast<float>(abTest));
    if (engine::Dropdown* dropdown = controlType.get()) dropdown->setValueWithoutNotify(IndexOfScheme(controlScheme));
    if (!gateOpen()) showPage(false);
}

bool Korvo_UI_Settings::gateOpen() const { return GameManager::settings_active; }

// Limits how often the sample plays during a drag. The first change sounds at once and starts the
// clock; changes before it runs out just leave one request pending, which onTick plays later. With
// an interval of 0.3 seconds, changes at 0, 0.1 and 0.2 give two sounds: one at 0 and one on the
// first tick at or after 0.3.
void Korvo_UI_Settings::sampleVolume() {
    if (sampleClock_ > 0) {
        samplePending_ = true;
        return;
    }
    samplePending_ = false;
    sampleClock_ = sampleInterval;
    Korvo_UI_Manager::EventSound(scene(), volumeSample_snd);
}

// ---- pages -----------------------------------------------------------------------------

void Korvo_UI_Settings::showPage(bool sound) {
    if (engine::Entity* page = mainSettingsPanel.get()) page->setActive(!sound);
    if (engine::Entity* page = soundSettingsPanel.get()) page->setActive(sound);
}

void Korvo_UI_Settings::ShowSoundSettings() { showPage(true); }
void Korvo_UI_Settings::ShowMainSettings() { showPage(false); }

// ---- handlers --------------------------------------------------------------------------

// A volume slider's value goes to its field, its stored key and the current
// setting the sound reads; false when the gate is shut or the slider missing.
bool Korvo_UI_Settings::takeVolume(const engine::Ref<engine::Slider>& control, float& field, std::string_view key,
                                   float& current) {
    // With the gate shut nothing is written, and the next tick puts the slider back to the stored
    // value.
    const engine::Slider* slider = control.get();
    if (!gateOpen() || !slider) return false;
    field = slider->value();
    scene().store().setFloat(key, field);
    // The manager's copy is updated here as well, because the tick's read of the store fills just
    // this component's fields.
    current = field;
    return true;
}

void Korvo_UI_Settings::MasterVolumeSlider() {
    if (takeVolume(masterVolumeSlider, masterVolume, ProfileKeys::MasterVolume, Korvo_UI_Manager::masterVolume))
        sampleVolume();
}

// Ignores the result, so unlike the other two volume sliders this one plays no sample.
void Korvo_UI_Settings::MusicVolumeSlider() {
    takeVolume(musicVolumeSlider, musicVolume, ProfileKeys::MusicVolume, Korvo_UI_Manager::musicVolume);
}

void Korvo_UI_Settings::SoundVolumeSlider() {
    if (takeVolume(soundVolumeSlider, soundVolume, ProfileKeys::SoundVolume, Korvo_UI_Manager::soundVolume))
        sampleVolume();
}

void Korvo_UI_Settings::ABTestSlider() {
    const engine::Slider* slider = abTestSlider.get();
    if (!gateOpen() || !slider) return;
    // The slider gives a float and the setting is a whole number, so 0.6 is stored as 1 and the
    // next tick moves the handle there.
    abTest = engine::roundToInt(slider->value());
    scene().store().setInt(ProfileKeys::ABTest, abTest);
    Korvo_UI_Manager::abTest = abTest;
}

void Korvo_UI_Settings::ControlSchemeDropdown() {
    const engine::Dropdown* dropdown = controlType.get();
    if (!gateOpen() || !dropdown) return;
    // The scheme is stored, not the dropdown's position; onTick turns it back into a position for
    // display.
    controlScheme = SchemeOfIndex(dropdown->value());
    scene().store().setInt(ProfileKeys::ControlScheme, controlScheme);
    Korvo_UI_Manager::controlScheme = controlScheme;
}

void Korvo_UI_Settings::TutorialClick() {
    if (!gateOpen()) return;
    engine::Entity* screen = scene().findWithTag("Purgatory");
    Korvo_UI_Purgatory* purgatory = screen ? screen->get<Korvo_UI_Purgatory>() : nullptr;
    if (!purgatory) {
        engine::log::warn("The settings panel found no continue screen tagged \"Purgatory\"; the tutorial stays closed");
        return;
    }
    // Leaves through the same ending as a quit, so the run's coins are banked first. Death_Wait
    // compares this exact name, and any other spelling would load MainLevel.
    purgatory->StopGame("Tutorial");
}

}  // namespace Korvo::UI
