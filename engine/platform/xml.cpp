/*
 * Keeps pugixml behind this file: a node leaves it as an untyped pointer and becomes a pugi handle
 * again for the length of one call. Parse builds the tree and refuses it unless it has exactly one
 * root element. Select and Child then hand out pointers into that tree, which copies of the
 * document share.
 */
#include "engine/platform/xml.h"

#include <pugixml.hpp>

namespace cw {

namespace {

// The cast drops const because pugi's handle takes a mutable pointer; the callers here just read
// through it.
const pugi::xml_node Node(const void* p) {
  return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(p)));
}

// Recurses depth first, so `<a>x<b>y</b>z</a>` gives "xyz"; comments and processing instructions
// add nothing.
void AppendText(const pugi::xml_node& n, std::string& out) {
  for (pugi::xml_node c : n.children()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
      out += c.value();
    else if (c.type() == pugi::node_element)
      AppendText(c, out);
  }
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

struct XmlDocument::Impl {
  pugi::xml_document doc;
};

std::string XmlNode::name() const {
  return node_ ? Node(node_).name() : "";
}

std::optional<std::string> XmlNode::Attribute(std::string_view name) const {
  if (!node_) return std::nullopt;
  // Copied to a string because pugixml wants a terminating null, which a string_view need not
  // have.
  pugi::xml_attribute a = Node(node_).attribute(std::string(name).c_str());
  if (!a) return std::nullopt;
  return std::string(a.value());
}

XmlNode XmlNode::Child(std::string_view name) const {
  if (!node_) return {};
  return XmlNode(Node(node_).child(std::string(name).c_str()).internal_object());
}

std::string XmlNode::Text() const {
  std::string out;
  if (node_) AppendText(Node(node_), out);
  return out;
}

std::optional<XmlDocument> XmlDocument::Parse(std::string_view text, std::string* error) {
  XmlDocument d;
  d.impl_ = std::make_shared<Impl>();
  const pugi::xml_parse_result r = d.impl_->doc.load_buffer(text.data(), text.size());
  if (!r) {
    if (error) *error = std::string(r.description()) + " at offset " + std::to_string(r.offset);
    return std::nullopt;
  }
  int roots = 0;
  // pugixml accepts several top-level elements, so they are counted here; a comment beside the
  // root does not count.
  for (pugi::xml_node n : d.impl_->doc.children()) roots += n.type() == pugi::node_element;
  if (roots != 1) {
    if (error) *error = roots ? "more than one root element" : "no root element";
    return std::nullopt;
  }
  return d;
}

std::vector<XmlNode> XmlDocument::Select(const std::string& path) const {
  std::vector<XmlNode> out;
  try {
    // A path may also match attributes; those have no node and are skipped.
    for (const pugi::xpath_node& n : impl_->doc.select_nodes(path.c_str()))
      if (n.node()) out.push_back(XmlNode(n.node().internal_object()));
  } catch (const pugi::xpath_exception&) {
    // A bad path selects nothing.
  }
  return out;
}

std::optional<int16_t> ParseInt16(std::string_view text) {
  size_t i = 0, end = text.size();
  while (i < end && IsSpace(text[i])) ++i;
  while (end > i && IsSpace(text[end - 1])) --end;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Empty text, blanks alone or a lone sign end here.
  if (i == end) return std::nullopt;
  long value = 0;
  for (; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // Lets 32768 through so that "-32768" parses; "32768" without the minus fails the check after
    // the loop. Stopping here also keeps long digit strings from overflowing.
    if (value > 32768) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > 32767) return std::nullopt;
  return static_cast<int16_t>(value);
}

}  // namespace cw
