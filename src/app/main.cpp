/*
 * Passes the command line on and returns runProgram's exit code.
 */
#include "app/Program.hpp"

int main(int argc, char** argv) { return quimbly::runProgram(argc, argv); }
