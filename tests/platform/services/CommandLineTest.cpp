// The mouse is a finger unless the command line says otherwise.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "platform/services/CommandLine.hpp"

namespace {

TEST(CommandLine, TheMouseActsAsAFingerUnlessTurnedOff) {
    struct Case {
        std::vector<const char*> args;
        bool mouseTouch;
    };
    // The first argument stands for the program name, as in argv, so the first case has no options
    // at all.
    for (const Case& c : {Case{{"quimbly"}, true}, Case{{"quimbly", "--mouse-touch"}, true},
                          Case{{"quimbly", "--no-mouse-touch"}, false}}) {
        std::ostringstream out, err;
        const engine::ParsedCommandLine parsed =
            engine::parseCommandLine(static_cast<int>(c.args.size()), c.args.data(), out, err);
        // The options are dereferenced next, so a failed parse has to end the test here, with the
        // parser's error text as the message.
        ASSERT_TRUE(parsed.options) << err.str();
        EXPECT_EQ(parsed.options->mouseTouch, c.mouseTouch) << c.args.back();
    }
}

}  // namespace
