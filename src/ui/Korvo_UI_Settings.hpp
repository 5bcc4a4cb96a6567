#pragma once
// The settings panel: three volumes, the control scheme and the block-tilt
// option, and a button that replays the tutorial. The panel has two pages,
// the main one (controls, block tilt, tutorial, the way to the sound page)
// and the sound page (the three volume sliders).
//
// Every change is written to the profile at once and copied into the
// current settings of Korvo_UI_Manager, where the player controller, the
// clip player and the bus volumes pick it up. The controls only act while
// the game manager's settings gate (settings_active) is open; a control
// moved while it is closed is set back to the stored value in the next
// frame, because every frame the controls are made to show what is stored.
//
// A change of the master or effects volume plays a short effect
// (volumeSample_snd), so the player hears the new level while dragging; at
// most one every sampleInterval seconds of real time (the panel also opens
// in the paused game), and the last level of a drag is always heard. The
// music, playing all along, needs no sample.
//
// Scene data: the three volume sliders and the tutorial button are required;
// the scheme dropdown and the block-tilt slider may be left out.
#include <string>
#include <string_view>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Button;
class Dropdown;
class Entity;
class Slider;
}  // namespace engine

namespace Korvo::UI {

class Korvo_UI_Settings : public engine::Component {
public:
    engine::Ref<engine::Button> tutorial;
    engine::Ref<engine::Dropdown> controlType;
    engine::Ref<engine::Entity> mainSettingsPanel;
    engine::Ref<engine::Entity> soundSettingsPanel;
    engine::Ref<engine::Slider> masterVolumeSlider;
    engine::Ref<engine::Slider> musicVolumeSlider;
    engine::Ref<engine::Slider> soundVolumeSlider;
    engine::Ref<engine::Slider> abTestSlider;

    // The values last read from or written to the profile.
    float masterVolume = 1;
    float musicVolume = 1;
    float soundVolume = 1;
    int controlScheme = 1;
    int abTest = 0;

    std::string volumeSample_snd = "event:/General SFX/Coin";
    float sampleInterval = 0.3f;  // seconds of real time between two samples

    static void fields(engine::Fields<Korvo_UI_Settings>& f);

    // The stored scheme code of a dropdown entry and back. The list shows
    // follow-finger first, though its code is 1; codes past the list stay as they are.
    static int SchemeOfIndex(int index);
    static int IndexOfScheme(int scheme);

    // Change handlers; each reads its control and does nothing while the gate is closed.
    void MasterVolumeSlider();
    void MusicVolumeSlider();
    void SoundVolumeSlider();
    void ABTestSlider();
    void ControlSchemeDropdown();
    // Ends the run through the continue screen's end-of-run path into the tutorial.
    void TutorialClick();

    // The page buttons.
    void ShowSoundSettings();
    void ShowMainSettings();

    void onCreate() override;
    void onStart() override;
    void onTick(float dt) override;

private:
    void readStored();
    void showPage(bool sound);
    bool gateOpen() const;
    // Says in the log which required control the scene left out.
    void requireControls();
    // Plays the sample now if the last one is long enough ago, else once it is.
    void sampleVolume();
    bool takeVolume(const engine::Ref<engine::Slider>& control, float& field, std::string_view key, float& current);

    float sampleClock_ = 0;  // real seconds until the next sample may play
    bool samplePending_ = false;
};

}  // namespace Korvo::UI
