#pragma once
// The quimbly program: command line, then a window or a headless run.
namespace quimbly {

// Exit codes: 0 done, 2 bad command line, 3 bad data.
int runProgram(int argc, char** argv);

}  // namespace quimbly
