#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>

// Whether a view-state document ("gui.xml") is usable for a board of rows x cols (0 for
// no board): it reads as XML (UTF-8, or the encoding its byte order mark names), its scale
// and position are finite numbers and its cursor lies on the grid. The board view and the
// checking tools judge it by this one function; doc receives what was read, why (when
// given) the reason it is unusable.
bool vxGenIsUsableGuiData(const std::string& text, int32_t rows, int32_t cols, pugi::xml_document& doc,
                          std::string* why);
