#pragma once
// Where content goes inside an object: 0 left (top), 1 right (bottom),
// 2 centre.
#include <cstdint>

using TAlignCode = std::uint8_t;
