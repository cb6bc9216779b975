/*
 * Parses XML with pugixml and finds elements and attributes by local name. loadXml comes first and
 * returns an error for malformed text or a DOCTYPE; the lookups then compare names through
 * afterPrefix.
 */
#include "import/xml.h"

#include <string>

namespace calvara {

namespace {

// "x:row" gives "row", and a name without a colon comes back whole. The view points into `name`
// and lasts no longer than it.
std::string_view afterPrefix(const char* name) {
  std::string_view n(name);
  const size_t colon = n.find(':');
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

}  // namespace

Status loadXml(pugi::xml_document& doc, std::string_view text, std::string_view damaged) {
  // parse_doctype keeps the declaration as a node, so that it can be seen and refused.
  const pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype);
  if (!parsed) return Error{std::string(damaged)};
  // A DOCTYPE stands beside the root element, so the top-level nodes are enough to look at.
  for (const pugi::xml_node& node : doc.children()) {
    if (node.type() == pugi::node_doctype) {
      return Error{
          "O ficheiro tem uma declaração DOCTYPE, que não é lida por segurança: grave-o de novo "
          "no programa que o criou."};
    }
  }
  return okStatus();
}

std::string_view localName(const pugi::xml_node& node) { return afterPrefix(node.name()); }
std::string_view localName(const pugi::xml_attribute& attribute) {
  return afterPrefix(attribute.name());
}

pugi::xml_node childNamed(const pugi::xml_node& node, std::string_view name) {
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_element && localName(child) == name) return child;
  }
  // A null node has no children, attributes or text, so callers can chain lookups without testing
  // each step.
  return {};
}

pugi::xml_attribute attributeNamed(const pugi::xml_node& node, std::string_view name) {
  for (const pugi::xml_attribute& a : node.attributes()) {
    if (localName(a) == name) return a;
  }
  return {};
}

}  // namespace calvara
