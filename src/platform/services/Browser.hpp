#pragma once
// Opening a web address in the player's browser. Only http and https
// addresses are opened; anything else is refused with a warning.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Browser {
public:
    // True when the address was handed to the browser.
    bool open(const std::string& url);
    static bool isWebAddress(const std::string& url);
    // The device side (the window host sets it); headless only records.
    void setOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }
    bool hasOpener() const { return static_cast<bool>(opener_); }
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::function<bool(const std::string&)> opener_;
    std::vector<std::string> opened_;
};

}  // namespace engine
