#pragma once
// A number of the last run's result that also counts how often a result has
// been handed over. It reads and writes like an int; the count lets the menu
// tell a fresh result from one it has already rewarded, even when two runs
// end at the same height.
#include <cstdint>

namespace Korvo::UI {

class RunResultValue {
public:
    constexpr RunResultValue() = default;

    RunResultValue& operator=(int value) {
        value_ = value;
        ++handovers_;
        return *this;
    }
    constexpr operator int() const { return value_; }
    constexpr int value() const { return value_; }
    // How many results have been handed over since the process started.
    constexpr std::uint64_t handovers() const { return handovers_; }

    // Back to the state at process start (tests, tools).
    void reset() {
        value_ = 0;
        handovers_ = 0;
    }

private:
    int value_ = 0;
    std::uint64_t handovers_ = 0;
};

}  // namespace Korvo::UI
