// Serialises a Module into the XM 1.04 byte layout.
#pragma once

#include <cstdint>
#include <vector>

#include "xm_module.h"

namespace xmgen {

// Throws std::invalid_argument when the module cannot be represented.
std::vector<uint8_t> writeXm(const Module& module);

}  // namespace xmgen
