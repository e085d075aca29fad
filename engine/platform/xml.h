#pragma once
// A small XML reader over pugixml: parse a document, select elements by path ("games/game"), read
// attributes, children and text, and parse 16-bit integers strictly.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// One element of a parsed document; empty (false) where nothing was found. Valid while its
// document lives.
class XmlNode {
 public:
  XmlNode() = default;
  explicit operator bool() const { return node_ != nullptr; }
  std::string name() const;
  // The attribute's value, or nothing when the element has no such attribute.
  std::optional<std::string> Attribute(std::string_view name) const;
  // The first child element of that name (empty when there is none).
  XmlNode Child(std::string_view name) const;
  // The text content: every text below this element, in document order.
  std::string Text() const;

 private:
  friend class XmlDocument;
  explicit XmlNode(const void* node) : node_(node) {}
  const void* node_ = nullptr;
};

class XmlDocument {
 public:
  // Parses `text`; nothing (and `error` set) when it is not well-formed XML.
  static std::optional<XmlDocument> Parse(std::string_view text, std::string* error = nullptr);
  // The elements a path such as "games/game" selects from the document, in document order.
  std::vector<XmlNode> Select(const std::string& path) const;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

// A 16-bit signed decimal: white space around it and a leading sign allowed; anything else,
// or a value outside -32768..32767, is rejected.
std::optional<int16_t> ParseInt16(std::string_view text);

}  // namespace cw
