/*
 * Reads the Exec, Icon and StartupWMClass lines of a desktop entry and splits the Exec value into
 * arguments. The value goes through two passes: the string escapes are resolved over the whole
 * value first, and the result is then cut at blanks and unquoted. Failures come back as false plus
 * a reason, which the file reader keeps in the entry beside an empty argument list.
 */
#include "desktop_entry.h"

#include <cctype>
#include <string_view>
#include <fstream>

namespace {

// Appends to `out`, so the caller passes an empty string; on failure `out` keeps what was decoded
// so far.
bool unescapeString(const std::string& value, std::string& out, std::string& error) {
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      out += value[i];
      continue;
    }
    if (++i == value.size()) {
      error = "the value ends in a backslash";
      return false;
    }
    switch (value[i]) {
      case 's': out += ' '; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '\\': out += '\\'; break;
      default:
        error = std::string("\\") + value[i] + " is no escape of a string value";
        return false;
    }
  }
  return true;
}

// The blank never gets here from the unquoted loop, which stops at it, but a tab or newline made
// by \t or \n does and is refused.
bool reserved(char c) { return std::string_view(" \t\n\"'\\><~|&;$*?#`").find(c) != std::string_view::npos; }

}  // namespace

bool parseDesktopExec(const std::string& value, std::vector<std::string>& arguments, std::string& error) {
  arguments.clear();
  std::string line;
  if (!unescapeString(value, line, error)) return false;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    std::string argument;
    if (line[i] == '"') {
      bool closed = false;
      // No step in the loop header: the body moves `i` past what it consumed, so it ends just
      // after the closing quote.
      for (++i; i < line.size() && !closed;) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
        } else if (c == '\\') {
          // The first pass has already halved the backslashes: \\$ in the file arrives here as \$
          // and yields $.
          if (i == line.size() || std::string_view("\"`$\\").find(line[i]) == std::string_view::npos) {
            error = "a backslash in quotes escapes no \", `, $ or \\";
            return false;
          }
          argument += line[i++];
        } else if (c == '%') {
          if (i == line.size() || line[i] != '%') {
            error = "a field code inside quotes";
            return false;
          }
          argument += '%';
          ++i;
        } else {
          argument += c;
        }
      }
      if (!closed) {
        error = "a quote is left open";
        return false;
      }
      if (i < line.size() && line[i] != ' ') {
        error = "a quoted argument goes on after its closing quote";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ') {
        const char c = line[i++];
        if (reserved(c)) {
          error = std::string("the reserved character '") + c + "' outside quotes";
          return false;
        }
        if (c != '%') {
          argument += c;
        } else if (i < line.size() && line[i] == '%') {
          argument += '%';
          ++i;
        } else if (i < line.size() && std::isalpha(static_cast<unsigned char>(line[i]))) {
          argument += '%';
          argument += line[i++];
        } else {
          error = "a % that is neither %% nor a field code";
          return false;
        }
      }
    }
    // An empty pair of quotes also gets here and adds an empty argument.
    arguments.push_back(argument);
  }
  return true;
}

cDesktopEntry readDesktopEntry(const std::string& file) {
  std::ifstream in(file);
  cDesktopEntry entry;
  // Stands unless an Exec line is found, so a file that cannot be opened reports this too.
  entry.execError = "no Exec line in " + file;
  for (std::string line; std::getline(in, line);) {
    // Searching back from position 0 matches only at the line's start, so TryExec= is not taken
    // for Exec=.
    if (line.rfind("Exec=", 0) == 0) {
      entry.execError.clear();
      // A failed parse can leave the arguments before the error in the list.
      if (!parseDesktopExec(line.substr(5), entry.exec, entry.execError)) entry.exec.clear();
    }
    if (line.rfind("Icon=", 0) == 0) entry.icon = line.substr(5);
    if (line.rfind("StartupWMClass=", 0) == 0) entry.wmClass = line.substr(15);
  }
  return entry;
}
