/*
 * Passes the command line to DORB and returns its result as exit status.
 */
#include "driver/dorb.h"

int main(int argc, char** argv) {
    return dorb::driver::DORB(argc, argv);
}
