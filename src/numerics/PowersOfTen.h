#pragma once

#include <cstdint>

#include "Extended.h"

// Multiplies x by 10^p (p >= 0) or divides it by 10^-p (p < 0) in three rounded
// steps: by 10^(|p| mod 32), then by 10^(32 * ((|p| div 32) mod 16)), then by
// 10^(512 * (|p| div 512)), each power the extended value nearest to it and a
// power beyond the extended range an infinity. Plain arithmetic: overflow gives
// an infinity, nothing is raised.
Extended ScaleByPowerOfTen(Extended x, int64_t p);
