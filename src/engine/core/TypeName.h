#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// A class's name as its source spells it ("game::DialogLayer"), for logs and tools; the compiler's
// own name where it cannot be read back.
std::string readableTypeName(const std::type_info& type);

} // namespace engine
