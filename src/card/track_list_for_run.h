#pragma once
// The start of a batch program (dorb-predict, dorb-backtest), which predicts every race of its
// run against one track list.

#include <string>

namespace dorb::card {

// Checks the track list as CHECK_TRACK_FILE does and holds it for the run. False when it cannot
// be read; problem is then the line to print after the program's name: the file named with
// set_track_reference_file, or the default file with the places it was looked for in, its
// control characters escaped.
bool hold_track_list_for_run(std::string& problem);

}  // namespace dorb::card
