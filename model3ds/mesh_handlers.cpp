// The handlers that build mesh objects: the object block and its vertex, face and mapping lists.
#include "chunk_handlers.h"

#include <iostream>

namespace {

// Whether a list of `count` entries of `entryBytes` each fits in what is left of its chunk. Says
// why not when it does not.
bool countFits(const cChunkStream& in, std::uint16_t count, std::size_t entryBytes) {
  if (std::size_t{count} * entryBytes <= in.chunkLeft()) return true;
  std::cout << "    Count " << count << " does not fit in the " << in.chunkLeft() << " bytes left of its chunk"
            << std::endl;
  return false;
}

}  // namespace

std::int32_t cObjectBlockChunkHandler::handleChunk(cChunkStream& in, cLevel& level) {
  const cMeshObject object;
  std::cout << "  ObjectBlockChunk" << std::endl;
  const std::string name = in.readName();
  if (!in.good()) return -1;
  std::cout << "  Object name: " << name << std::endl;
  std::cout << "  Adding " << name << " to level... ";
  if (level.objects.append(object, name) == -1) {
    std::cout << "ERROR" << std::endl;
    return -1;
  }
  std::cout << "OK" << std::endl;
  return static_cast<std::int32_t>(name.size()) + 1;
}

std::int32_t cVertexListChunkHandler::handleChunk(cChunkStream& in, cLevel& level) {
  cMeshObject& object = level.currentObject();
  std::cout << "    VertexListChunk" << std::endl;
  const std::uint16_t count = in.readU16();
  std::cout << "    NumberOfVertexes in " << level.objects.lastName() << " : " << count << std::endl;
  if (!countFits(in, count, 12)) return -1;
  for (std::uint32_t i = 0; i < count; ++i) {
    const float x = in.readFloat();
    const float y = in.readFloat();
    const float z = in.readFloat();
    // A list cut short by the end of the file keeps only the vertices read whole.
    if (!in.good()) break;
    object.vertices.append({x, z, y, 0.0, 0.0});
  }
  if (!in.good()) return -1;
  return 12 * std::int32_t{count} + 2;
}

std::int32_t cFaceListChunkHandler::handleChunk(cChunkStream& in, cLevel& level) {
  cMeshObject& object = level.currentObject();
  std::cout << "    FaceListChunk" << std::endl;
  const std::uint16_t count = in.readU16();
  std::cout << "    NumberOfFaces: " << count << std::endl;
  if (!countFits(in, count, 8)) return -1;
  for (std::uint32_t i = 0; i < count; ++i) {
    // Indices are 0-based; ids start at 1, so index 65535 wraps to id 0, which no vertex has.
    const auto a = static_cast<std::uint16_t>(in.readU16() + 1);
    const auto b = static_cast<std::uint16_t>(in.readU16() + 1);
    const auto c = static_cast<std::uint16_t>(in.readU16() + 1);
    in.readU16();  // face flags, unused
    if (!in.good()) {
      std::cout << "eof" << std::endl;
      return -1;
    }
    const cNamedList<cVertex>& vertices = object.vertices;
    if (!vertices.containsId(a) || !vertices.containsId(b) || !vertices.containsId(c)) {
      std::cout << "couldnt find all vertexes. ID's are: " << a << " " << b << " " << c << std::endl;
      continue;
    }
    const cFace face{&vertices.findId(a), &vertices.findId(b), &vertices.findId(c)};
    if (object.faces.append(face) == -1) return -1;
  }
  if (!in.good()) return -1;
  return 8 * std::int32_t{count} + 2;
}

std::int32_t cMappingCoordinatesListChunkHandler::handleChunk(cChunkStream& in, cLevel& level) {
  cMeshObject& object = level.currentObject();
  std::cout << "    MappingCoordinatesListChunk" << std::endl;
  const std::uint16_t count = in.readU16();
  std::cout << "    NumberOfMappingCoordinates: " << count << std::endl;
  if (!countFits(in, count, 8)) return -1;
  for (std::uint32_t i = 0; i < count; ++i) {
    const float u = in.readFloat();
    const float v = in.readFloat();
    if (!in.good()) {
      std::cout << "eof" << std::endl;
      return -1;
    }
    const auto id = static_cast<std::uint16_t>(i + 1);
    if (object.vertices.containsId(id)) {
      cVertex& vertex = object.vertices.findId(id);
      vertex.u = u;
      vertex.v = v;
    } else {
      std::cout << "could not find vertex: " << id << std::endl;
    }
  }
  if (!in.good()) return -1;
  return 8 * std::int32_t{count} + 2;
}
