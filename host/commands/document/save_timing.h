// Where one save's time goes, step by step, for the program benchmark (ui/bench/program-bench.ts): with
// VELMORA_SAVE_TIMING set, each save writes one line "velmora-save-timing at=… step=ms … end=…" to the
// standard error, "at" and "end" in ms since the epoch. Unset, a step costs the test of a flag read once.
#pragma once

namespace velmora::saveTiming {

// Starts the clock of a save on this thread.
void start();
// Closes the step since the last one under `name` (a literal: it is kept until the save's line is written).
void step(const char* name);
// Writes the save's line.
void finish();

}  // namespace velmora::saveTiming
