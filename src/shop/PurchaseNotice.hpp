#pragma once
// The gem shop's line of news, on a label: what became of the latest
// purchase (granted, cancelled, failed) for a few seconds, and, while there
// is no store to sell gem packs, why they cannot be bought. A purchase that
// ended while the notice was out of sight is not shown when it comes back.
#include <string>

#include "platform/math/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

class PurchaseNotice : public engine::Component {
public:
    enum class Kind { Info, Granted, Cancelled, Failed };

    float showSeconds = 4;        // how long a message stays, in real seconds
    std::string unavailableText;  // shown while there is no store and no message (empty: nothing)
    engine::Color grantedColor{0.49f, 0.88f, 0.51f, 1};
    engine::Color cancelledColor{0.81f, 0.84f, 0.89f, 1};
    engine::Color failedColor{1.0f, 0.54f, 0.48f, 1};
    engine::Color infoColor{1.0f, 0.82f, 0.25f, 1};
    engine::Color unavailableColor{1.0f, 0.62f, 0.35f, 1};

    static void fields(engine::Fields<PurchaseNotice>& f);

    void show(Kind kind, std::string message);
    // The message on show now, or the reason the store is missing; empty when neither.
    const std::string& shownText() const { return shown_; }

    void onEnable() override;
    void onTick(float dt) override;

private:
    void refresh();

    std::string message_;
    Kind kind_ = Kind::Info;
    float remaining_ = 0;
    int seenOutcomes_ = 0;
    std::string shown_;
};
