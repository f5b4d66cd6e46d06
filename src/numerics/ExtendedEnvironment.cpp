#include "Extended.h"

#if !VELKORA_SOFT_EXTENDED && (defined(__i386__) || defined(__x86_64__))

namespace {

// x87 control word: exception masks in bits 0-5, precision in 8-9 (3: a
// 64-bit significand), rounding in 10-11 (0: to nearest).
constexpr uint16_t kChecked = 0x0F3F;
constexpr uint16_t kWanted = 0x033F;

uint16_t ControlWord()
{
    uint16_t word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

}  // namespace

bool EnsureExtendedEnvironment()
{
    const uint16_t word = ControlWord();
    if ((word & kChecked) == kWanted) [[likely]]
        return false;
    // Windows starts threads with a 53-bit significand; some libraries
    // change the rounding or unmask exceptions and leave it so.
    const uint16_t fixed = static_cast<uint16_t>((word & ~kChecked) | kWanted);
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(fixed));
    return true;
}

#else

bool EnsureExtendedEnvironment() { return false; }

#endif
