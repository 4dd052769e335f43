/*
 * Runs DORB on a RealTerminal; its result is the exit status.
 */
#include "console/real_terminal.h"
#include "driver/dorb.h"

int main(int argc, char** argv) {
    dorb::console::RealTerminal terminal;
    return dorb::driver::DORB(argc, argv, terminal);
}
