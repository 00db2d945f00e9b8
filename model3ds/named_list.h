// A list of values in insertion order, each with a 16-bit id (1, 2, 3, ... as appended) and an
// optional name of its own. Ids are how faces find their vertices and how drawing walks a list
// (id 1, 2, 3, ... until one is missing); names key objects, materials and textures.
//
// The list is never empty inside: its first node exists from construction, unused and holding a
// default value until the first append fills it, so `last()` of an empty list is that default value
// and a default T is constructed with the list (for cRaster2 that prints its constructor line).
// Every later append makes one more default node and sets its value. Values never move, so a
// reference to one stays valid while the list lives. Copies are deep. Appends fail (-1, list
// unchanged) when memory runs out, and when the list already holds 65535 values, so that ids stay
// unique and never wrap to 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <new>
#include <optional>
#include <string>
#include <string_view>

template <class T>
class cNamedList {
 public:
  static constexpr std::size_t maxCount = 0xFFFF;

  cNamedList() { nodes_.emplace_back(); }
  cNamedList(const cNamedList&) = default;
  cNamedList& operator=(const cNamedList& other) {
    if (this != &other) {
      cNamedList copy(other);
      nodes_.swap(copy.nodes_);
    }
    return *this;
  }
  ~cNamedList() = default;

  // Stores a copy of the value under a copy of the name (none for nameless values); 1 or -1.
  int append(const T& value, std::optional<std::string_view> name = std::nullopt) {
    return appendWith(name, [&value](T& slot) {
      slot = value;
      return true;
    });
  }

  // Like append for values that are handed over rather than assigned: fill sets the new node's
  // default value in place and returns false when it could not, which undoes the append.
  template <class Fill>
  int appendWith(std::optional<std::string_view> name, Fill&& fill) {
    const bool firstUnused = !nodes_.back().used;
    if (!firstUnused && nodes_.size() >= maxCount) return -1;
    const auto id = static_cast<std::uint16_t>(nodes_.back().id + 1);
    bool linked = false;
    try {
      std::optional<std::string> copy;
      if (name) copy.emplace(*name);
      if (!firstUnused) {
        nodes_.emplace_back();
        linked = true;
      }
      cNode& node = nodes_.back();
      if (!fill(node.value)) {
        if (linked) nodes_.pop_back();
        return -1;
      }
      node.name = std::move(copy);
      node.used = true;
      node.id = id;
    } catch (const std::bad_alloc&) {
      if (linked) nodes_.pop_back();
      return -1;
    }
    return 1;
  }

  // Number of values stored.
  std::size_t size() const { return nodes_.front().used ? nodes_.size() : 0; }

  bool containsId(std::uint16_t id) const { return id >= 1 && id <= size(); }
  // The value with the id. Callers check containsId first; an absent id gives the first node's value.
  T& findId(std::uint16_t id) { return containsId(id) ? nodes_[id - 1u].value : nodes_.front().value; }
  const T& findId(std::uint16_t id) const {
    return containsId(id) ? nodes_[id - 1u].value : nodes_.front().value;
  }

  // Byte-wise; nameless values never match.
  bool containsName(std::string_view name) const { return firstNamed(name) != nullptr; }
  // The first value of that name. Callers check containsName first; an absent name gives the first
  // node's value.
  T& findName(std::string_view name) {
    const cNode* node = firstNamed(name);
    return node != nullptr ? const_cast<cNode*>(node)->value : nodes_.front().value;
  }
  const T& findName(std::string_view name) const {
    const cNode* node = firstNamed(name);
    return node != nullptr ? node->value : nodes_.front().value;
  }

  // The value appended last, or the unused first node's default value when the list is empty.
  T& last() { return nodes_.back().value; }
  const T& last() const { return nodes_.back().value; }
  // The name of that value; empty when it has none.
  std::string_view lastName() const { return nodes_.back().name ? *nodes_.back().name : std::string_view(); }

 private:
  struct cNode {
    bool used = false;
    std::uint16_t id = 0;
    std::optional<std::string> name;
    T value{};
  };

  const cNode* firstNamed(std::string_view name) const {
    for (const cNode& node : nodes_)
      if (node.name && *node.name == name) return &node;
    return nullptr;
  }

  // A deque keeps the addresses of its elements when it grows at the back.
  std::deque<cNode> nodes_;
};
