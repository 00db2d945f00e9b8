/*
 * Turns a cModel3ds into the bytes of a .3ds file in two passes. encode3ds first builds a tree of
 * cChunk nodes, with addMaterial and addMesh hanging their blocks under the editor chunk;
 * cChunk::writeTo then walks the tree depth first into one buffer. Lengths are filled in only
 * during that walk, so the builders never compute a size. A mesh that breaks the format's limits
 * throws while the tree is being built, before a byte is written.
 */
#include "model3ds_writer.h"

#include <stdexcept>

#include "byte_buffer.h"

namespace {

constexpr std::size_t maxListCount = 65535;  // counts are unsigned 16-bit

// A chunk is its id, its own data and its sub-chunks; the length field covers all three.
struct cChunk {
  std::uint16_t id = 0;
  cByteBuffer data;
  std::vector<cChunk> children;

  explicit cChunk(std::uint16_t chunkId) : id(chunkId) {}
  // The reference points into this chunk's vector, so adding another child to the same parent may
  // invalidate it. Finish with one child before adding its sibling, as addMesh does with its three
  // lists.
  cChunk& add(std::uint16_t childId) { return children.emplace_back(childId); }

  void writeTo(cByteBuffer& out) const {
    out.u16(id);
    const std::size_t lengthAt = out.size();
    out.u32(0);
    out.append(data.bytes());
    for (const cChunk& child : children) child.writeTo(out);
    // The id's two bytes lie before lengthAt, hence the 2. A chunk holding one u32 has 8 bytes
    // from lengthAt on, so its length is 10.
    out.patchU32(lengthAt, static_cast<std::uint32_t>(out.size() - lengthAt + 2));
  }
};

void addMaterial(cChunk& editor, const cMaterialDesc& material) {
  cChunk& block = editor.add(0xAFFF);
  block.add(0xA000).data.cString(material.name);
  block.add(0xA200).add(0xA300).data.cString(material.textureFile);
}

void addMesh(cChunk& editor, const cMesh& mesh) {
  if (mesh.vertices.size() > maxListCount || mesh.faces.size() > maxListCount)
    throw std::invalid_argument("3ds mesh " + mesh.name + " has more than 65535 vertices or faces");

  cChunk& object = editor.add(0x4000);
  object.data.cString(mesh.name);
  cChunk& trimesh = object.add(0x4100);

  cByteBuffer& vertices = trimesh.add(0x4110).data;
  vertices.u16(static_cast<std::uint32_t>(mesh.vertices.size()));
  for (const cMeshVertex& v : mesh.vertices) {
    vertices.f32(v.x);
    vertices.f32(v.y);
    vertices.f32(v.z);
  }

  cByteBuffer& mapping = trimesh.add(0x4140).data;
  mapping.u16(static_cast<std::uint32_t>(mesh.vertices.size()));
  for (const cMeshVertex& v : mesh.vertices) {
    mapping.f32(v.u);
    mapping.f32(v.v);
  }

  cByteBuffer& faces = trimesh.add(0x4120).data;
  faces.u16(static_cast<std::uint32_t>(mesh.faces.size()));
  for (const auto& face : mesh.faces) {
    for (std::uint16_t index : face) {
      // Indices are 0-based, so with 8 vertices 7 is the last one accepted; a mesh without
      // vertices can have no faces.
      if (index >= mesh.vertices.size())
        throw std::invalid_argument("3ds mesh " + mesh.name + " has a face index out of range");
      faces.u16(index);
    }
    faces.u16(0x0007);  // edge visibility flags: all three edges visible
  }
}

}  // namespace

std::vector<std::uint8_t> encode3ds(const cModel3ds& model) {
  cChunk main(0x4D4D);
  main.add(0x0002).data.u32(3);
  cChunk& editor = main.add(0x3D3D);
  editor.add(0x3D3E).data.u32(3);
  for (const cMaterialDesc& material : model.materials) addMaterial(editor, material);
  for (const cMesh& mesh : model.meshes) addMesh(editor, mesh);

  cByteBuffer out;
  main.writeTo(out);
  return out.take();
}
