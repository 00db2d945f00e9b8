// Where no session bus runs (a bare X server, a test, a console login with startx), libdbus starts
// one through dbus-launch the first time a library asks for it; SDL asks at every start, and that
// dbus-daemon outlives the show for good. The show needs no bus, so where none is found the
// address is set to one that names none, and nothing is started.
#pragma once

// Call before the sound layer starts, while the program is one thread (it sets the environment).
void keepSessionBusFromStarting();
