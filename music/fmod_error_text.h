#pragma once
// The text shown to the user for a sound-library error code.

#include <cstdint>

const char* FmodErrorText(std::int32_t code);
