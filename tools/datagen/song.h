// The show's music: a song in A minor at about 139 beats per minute, sixteen beats an order, whose
// sections follow the show's scenes. It is also the show's clock: its orders start at the moments
// the show flashes (orders 1, 2, 4, 6, 9, 13, 17, 19, 20 and 24).
#pragma once

#include <vector>

#include "xm_writer.h"

cXmModule composeSong();

// When each order should start, in seconds, as a 44.1 kHz player plays it; one more entry for the
// end of the last order.
std::vector<double> wantedOrderStarts();
