/*
 * Runs the 3DS reader on a scratch file with standard output caught, then splits the text at the
 * first newline. Tests can so compare the output apart from the opening line.
 */
#include "model_test_support.h"

#include "chunk_reader.h"

cLoadRun loadBytes(const cScratchDir& dir, const tBytes& bytes, cLevel& level) {
  const std::string path = dir.file("model.3ds");
  writeBytes(path, bytes);
  cLoadRun run;
  std::string text;
  {
    cCoutCapture out;
    run.result = load3ds(path.c_str(), level);
    text = out.text();
  }
  const std::size_t lineEnd = text.find('\n');
  run.opening = text.substr(0, lineEnd);
  run.output = lineEnd == std::string::npos ? "" : text.substr(lineEnd + 1);
  return run;
}

std::string summary(const cLevel& level) {
  std::string out;
  // Relies on ids running from 1 without gaps. After id 65535 the counter wraps to 0, which no
  // list contains, so the loop still ends.
  for (std::uint16_t id = 1; level.objects.containsId(id); ++id) {
    const cMeshObject& object = level.objects.findId(id);
    if (!out.empty()) out += ", ";
    out += std::to_string(object.vertices.size()) + "v " + std::to_string(object.faces.size()) + "f";
  }
  if (out.empty()) out = "-";
  return out + " | materials " + std::to_string(level.library.materials.size()) + " | textures " +
         std::to_string(level.library.textures.size());
}
