// A desktop entry's keys that point somewhere, read as the desktop-entry format defines them; the
// Exec value taken apart into the command's arguments.
#pragma once

#include <string>
#include <vector>

// Exec as a launcher reads it: first the escapes of a string value (\s, \n, \t, \r, \\), then the
// command line: arguments apart by blanks, an argument whole in double quotes may hold blanks and
// reserved characters, and inside the quotes a backslash escapes ", `, $ and \. %% is a literal %;
// a field code (%f, %U, ...) stays an argument of its own. False, with the reason, for a value the
// format does not allow (an unknown escape, a reserved character outside quotes, a quote left open).
bool parseDesktopExec(const std::string& value, std::vector<std::string>& arguments, std::string& error);

struct cDesktopEntry {
  std::vector<std::string> exec;  // the command's arguments
  std::string execError;          // why Exec could not be read, or that it is missing
  std::string icon, wmClass;
};

cDesktopEntry readDesktopEntry(const std::string& file);
