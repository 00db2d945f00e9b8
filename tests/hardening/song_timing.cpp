/*
 * Reads the whole song into memory and has libopenmpt seek to row 0 of the order, which returns
 * the time reached; its load exception becomes -1.
 */
#include "song_timing.h"

#include <libopenmpt/libopenmpt.hpp>

#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

double secondsToOrder(const std::string& songPath, int order) {
  std::ifstream in(songPath, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ostringstream log;
  try {
    openmpt::module song(bytes, log);
    return song.set_position_order_row(order, 0);
  } catch (const openmpt::exception&) {
    return -1;
  }
}
