// memcheck_run DESIGNDEMO DATAGEN
// A short show under valgrind's memcheck on the dummy Xorg: the generated pictures and models with
// a test song of 26 three-second orders, so that every scene gets a few of the frames valgrind lets
// through, then Escape. Lists every error memcheck reports (definite leaks included) by the code it
// happened in: the innermost frame that is not valgrind's own allocator. Status 1 when the program
// did not end with 0 or any error lies in the program's own code; errors inside system libraries
// are listed, not counted against it.
#include "show_under_xorg.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace {

// The text of the first <tag>...</tag> in `xml` from `from` on, and where it ends.
std::string element(const std::string& xml, const std::string& tag, std::size_t& from) {
  const std::string open = "<" + tag + ">";
  const std::size_t begin = xml.find(open, from);
  if (begin == std::string::npos) return from = std::string::npos, "";
  const std::size_t end = xml.find("</" + tag + ">", begin);
  if (end == std::string::npos) return from = std::string::npos, "";
  from = end + open.size() + 1;
  return xml.substr(begin + open.size(), end - begin - open.size());
}

// The text of the first <tag>, with the five entities the XML uses turned back into characters.
std::string field(const std::string& xml, const std::string& tag) {
  std::size_t from = 0;
  std::string text = element(xml, tag, from);
  for (const auto& [entity, c] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"},
                                  {"&amp;", "&"}}) {
    for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
      text.replace(at, std::string(entity).size(), c);
    }
  }
  return text;
}

struct cError {
  std::string kind;
  std::string what;
  std::string object;  // of the innermost frame outside valgrind; empty when valgrind could not tell
  std::string where;   // function, file and line of that frame
  std::string stack;
};

cError readError(const std::string& xml) {
  cError error{field(xml, "kind"), field(xml, "what"), "", "", ""};
  if (error.what.empty()) error.what = field(field(xml, "xwhat"), "text");
  std::size_t from = 0;
  const std::string stack = element(xml, "stack", from);
  std::size_t at = 0;
  for (std::string frame = element(stack, "frame", at); at != std::string::npos; frame = element(stack, "frame", at)) {
    const std::string object = field(frame, "obj");
    std::string where = field(frame, "fn");
    if (where.empty()) where = "??";
    if (!field(frame, "file").empty()) where += " (" + field(frame, "file") + ":" + field(frame, "line") + ")";
    error.stack += "    " + where + " in " + object + "\n";
    if (error.where.empty() && object.find("valgrind") == std::string::npos) {
      error.object = object;
      error.where = where;
    }
  }
  return error;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: memcheck_run DESIGNDEMO DATAGEN\n");
    return 2;
  }
  const std::string program = std::filesystem::canonical(argv[1]).string();
  cTestSongShape song;
  song.orders = 26;
  song.restart = 25;
  song.rows = 16;
  song.speed = 6;
  song.bpm = 80;  // 16 rows of 6 ticks of 31.25 ms: three seconds an order

  cShowUnderXorg show(program, argv[2], song,
                      "valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite "
                      "--errors-for-leak-kinds=definite --num-callers=40 --keep-debuginfo=yes "
                      "--xml=yes --xml-file=memcheck.xml");
  if (!show.error().empty()) {
    std::fprintf(stderr, "memcheck_run: %s\n", show.error().c_str());
    return 1;
  }
  // Past the start of the last order, with a margin for frames that valgrind slows down.
  std::this_thread::sleep_for(std::chrono::seconds(80));
  double frames = 0;
  for (const std::string& line : show.demo().texts()) {
    if (line.rfind("fps: ", 0) == 0) frames += std::stod(line.substr(5));
  }
  const int status = show.quit(900000);
  std::printf("%.0f frames drawn in the reported seconds\n", frames);
  std::printf("exit status %d, desktop mode %s\n", status, show.desktopModeBack() ? "restored" : "NOT restored");

  std::ifstream in(show.folder() + "/memcheck.xml");
  std::stringstream text;
  text << in.rdbuf();
  const std::string xml = text.str();
  int ours = 0;
  int total = 0;
  std::map<std::string, int> byObject;
  std::size_t at = 0;
  for (std::string block = element(xml, "error", at); at != std::string::npos; block = element(xml, "error", at)) {
    const cError error = readError(block);
    ++total;
    ++byObject[error.object.empty() ? "(unknown object)" : error.object];
    const bool inOurs = error.object == program;
    ours += inOurs;
    std::printf("%s: %s\n  innermost: %s in %s\n", inOurs ? "IN OUR CODE" : "in a system library", error.what.c_str(),
                error.where.c_str(), error.object.empty() ? "(unknown object)" : error.object.c_str());
    if (inOurs) std::printf("%s", error.stack.c_str());
  }
  std::printf("%d errors, %d of them in the program's own code\n", total, ours);
  for (const auto& [object, count] : byObject) std::printf("  %4d in %s\n", count, object.c_str());
  return status == 0 && ours == 0 && !xml.empty() ? 0 : 1;
}
