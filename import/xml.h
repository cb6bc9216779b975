// XML as the readers take it (pugixml): a DOCTYPE is refused, so no entity declared in one is
// ever expanded, and names are compared without their namespace prefix ("x:row" is "row").
#pragma once

#include <pugixml.hpp>
#include <string_view>

#include "core/util/result.h"

namespace calvara {

// Parses `text` into `doc`. `damaged` is the message of a text that is not well-formed XML.
Status loadXml(pugi::xml_document& doc, std::string_view text, std::string_view damaged);

// The name without its prefix.
std::string_view localName(const pugi::xml_node& node);
std::string_view localName(const pugi::xml_attribute& attribute);
// The first child element of that local name (an empty node when none).
pugi::xml_node childNamed(const pugi::xml_node& node, std::string_view name);
// The attribute of that local name (an empty attribute when none).
pugi::xml_attribute attributeNamed(const pugi::xml_node& node, std::string_view name);

}  // namespace calvara
