/*
 * Logs GL calls in a single shared cState, which also tracks the modelview stack and current
 * colour. recordCalls resets that state, runs the drawing and hands over the log, which callsNamed
 * and primitives then sift. Entry points record first and change the state afterwards, so a call's
 * depth is the one before its own effect.
 */
#include "gl_calls.h"

#include <cmath>

namespace {

using tMatrix = std::array<std::array<double, 4>, 4>;

constexpr tMatrix identity() {
  tMatrix m{};
  for (int i = 0; i < 4; ++i) m[i][i] = 1.0;
  return m;
}

// Matrices are indexed [row][column] and act on column vectors, so a translation sits in the last
// column.
tMatrix multiply(const tMatrix& a, const tMatrix& b) {
  tMatrix m{};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      for (int k = 0; k < 4; ++k) m[i][j] += a[i][k] * b[k][j];
    }
  }
  return m;
}

struct cState {
  std::vector<cGlCall> calls;
  // Never empty: it starts with the identity and glPopMatrix keeps the last entry, so back() is
  // valid throughout.
  std::vector<tMatrix> stack{identity()};
  std::array<float, 4> colour{1, 1, 1, 1};
  GLuint nextList = 1;
};

cState& state() {
  // Built on first use, so a GL call made while another file's globals are being initialised still
  // finds a working state.
  static cState s;
  return s;
}

void record(const char* name, std::vector<double> args) {
  cState& s = state();
  // A push is logged at the depth outside it and its pop at the depth inside: PushMatrix 0,
  // Translatef 1, PopMatrix 1.
  s.calls.push_back({name, std::move(args), static_cast<int>(s.stack.size()) - 1});
}

// Multiplies on the right, as GL does, so the latest transform reaches the vertex first: after a
// translation by (0, 0, -2) and a scale by 2, (1, 0, 0) lands at (2, 0, -2).
void apply(const tMatrix& m) { state().stack.back() = multiply(state().stack.back(), m); }

}  // namespace

std::vector<cGlCall> recordCalls(const std::function<void()>& draw) {
  // Drops everything from an earlier recording, list numbering included. A recordCalls inside
  // `draw` would therefore wipe the outer one's log.
  state() = cState{};
  draw();
  return std::move(state().calls);
}

std::vector<cGlCall> callsNamed(const std::vector<cGlCall>& calls, const std::string& name) {
  std::vector<cGlCall> out;
  for (const cGlCall& call : calls) {
    if (call.name == name) out.push_back(call);
  }
  return out;
}

// Keeps just the vertices; colours, normals and other calls in between are passed over, as are
// vertices outside Begin and End. A primitive whose End is absent from `calls` is still returned.
std::vector<cPrimitive> primitives(const std::vector<cGlCall>& calls) {
  std::vector<cPrimitive> out;
  bool open = false;
  for (const cGlCall& call : calls) {
    if (call.name == "Begin") {
      out.push_back({static_cast<GLenum>(call.args[0]), {}});
      open = true;
    } else if (call.name == "End") {
      open = false;
    } else if (call.name == "Vertex3f" && open) {
      out.back().vertices.push_back(call);
    }
  }
  return out;
}

extern "C" {

void glBegin(GLenum mode) { record("Begin", {static_cast<double>(mode)}); }
void glEnd() { record("End", {}); }
void glEnable(GLenum cap) { record("Enable", {static_cast<double>(cap)}); }
void glDisable(GLenum cap) { record("Disable", {static_cast<double>(cap)}); }
void glBlendFunc(GLenum src, GLenum dst) { record("BlendFunc", {static_cast<double>(src), static_cast<double>(dst)}); }
void glBindTexture(GLenum target, GLuint name) { record("BindTexture", {static_cast<double>(target), static_cast<double>(name)}); }
void glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { record("ClearColor", {r, g, b, a}); }
void glNormal3f(GLfloat x, GLfloat y, GLfloat z) { record("Normal3f", {x, y, z}); }
void glTexCoord2f(GLfloat s, GLfloat t) { record("TexCoord2f", {s, t}); }

void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  record("Color4f", {r, g, b, a});
  state().colour = {r, g, b, a};
}

void glColor3f(GLfloat r, GLfloat g, GLfloat b) {
  record("Color3f", {r, g, b});
  // As in GL, setting three components makes the colour opaque, whatever alpha was current.
  state().colour = {r, g, b, 1.0f};
}

void glLineWidth(GLfloat width) { record("LineWidth", {width}); }
void glPointSize(GLfloat size) { record("PointSize", {size}); }
void glPolygonMode(GLenum face, GLenum mode) { record("PolygonMode", {static_cast<double>(face), static_cast<double>(mode)}); }
void glHint(GLenum target, GLenum mode) { record("Hint", {static_cast<double>(target), static_cast<double>(mode)}); }
void glFogi(GLenum name, GLint value) { record("Fogi", {static_cast<double>(name), static_cast<double>(value)}); }
void glFogf(GLenum name, GLfloat value) { record("Fogf", {static_cast<double>(name), value}); }
// Reads four floats, the size of GL_FOG_COLOR, so `v` must point to at least that many.
void glFogfv(GLenum name, const GLfloat* v) { record("Fogfv", {static_cast<double>(name), v[0], v[1], v[2], v[3]}); }

// Lists are named 1, 2, ... from each recordCalls; nothing is compiled or replayed, only recorded.
GLuint glGenLists(GLsizei range) {
  record("GenLists", {static_cast<double>(range)});
  return state().nextList++;
}
void glNewList(GLuint list, GLenum mode) { record("NewList", {static_cast<double>(list), static_cast<double>(mode)}); }
void glEndList() { record("EndList", {}); }
void glCallList(GLuint list) { record("CallList", {static_cast<double>(list)}); }

void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
  record("Vertex3f", {x, y, z});
  const tMatrix& m = state().stack.back();
  // The entry just recorded is this vertex, so record has to run first. The matrix's bottom row
  // stays (0, 0, 0, 1) under the transforms here, so no division by w is needed.
  cGlCall& call = state().calls.back();
  for (int i = 0; i < 3; ++i) call.eye[i] = m[i][0] * x + m[i][1] * y + m[i][2] * z + m[i][3];
  call.colour = state().colour;
}

void glPushMatrix() {
  record("PushMatrix", {});
  state().stack.push_back(state().stack.back());
}

void glPopMatrix() {
  record("PopMatrix", {});
  // A pop too many leaves the last matrix in place, as GL does on underflow, but the call is still
  // logged, at depth 0.
  if (state().stack.size() > 1) state().stack.pop_back();
}

void glLoadIdentity() {
  record("LoadIdentity", {});
  // Replaces the top matrix alone; saved ones below it and the depth are unchanged.
  state().stack.back() = identity();
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
  record("Translatef", {x, y, z});
  tMatrix m = identity();
  m[0][3] = x;
  m[1][3] = y;
  m[2][3] = z;
  apply(m);
}

void glScalef(GLfloat x, GLfloat y, GLfloat z) {
  record("Scalef", {x, y, z});
  tMatrix m = identity();
  m[0][0] = x;
  m[1][1] = y;
  m[2][2] = z;
  apply(m);
}

// GL's rotation about a normalised axis, angle in degrees.
void glRotatef(GLfloat angle, GLfloat ax, GLfloat ay, GLfloat az) {
  record("Rotatef", {angle, ax, ay, az});
  const double length = std::sqrt(double(ax) * ax + double(ay) * ay + double(az) * az);
  const double x = ax / length, y = ay / length, z = az / length;
  const double a = angle * M_PI / 180.0, c = std::cos(a), s = std::sin(a), k = 1 - c;
  tMatrix m = identity();
  // For 90 degrees about y, c = 0, s = 1 and k = 1: the first row becomes (0, 0, 1) and the third
  // (-1, 0, 0), which turns (1, 0, 0) into (0, 0, -1).
  m[0] = {x * x * k + c, x * y * k - z * s, x * z * k + y * s, 0};
  m[1] = {y * x * k + z * s, y * y * k + c, y * z * k - x * s, 0};
  m[2] = {x * z * k - y * s, y * z * k + x * s, z * z * k + c, 0};
  apply(m);
}

}  // extern "C"
