// The bench's sound-server rows: on PulseAudio and on PipeWire's PulseAudio server, each started by
// the test bed with a null sink, how far the order the sound layer reports is from the order heard
// on the sink's monitor, with one device buffer taken off (as the layer used to) and with the
// layer's own figure for its driver. A server that cannot start gets a row saying why.
#pragma once

#include <string>

// `measurer`: the path of bench-sound; `changes`: order changes measured per server and figure.
void printSoundRows(const std::string& measurer, int changes);
