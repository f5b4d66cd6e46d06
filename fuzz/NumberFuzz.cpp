// libFuzzer target: any bytes as typed text, read as a number; every value
// read is written back as text, and that text must read again.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Errors.h"
#include "NumberInput.h"
#include "NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const char separator = (data[0] & 1) ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::optional<Extended> value = TryStrToFloat(text, separator);
    try {
        const Extended thrown = StrToFloat(text, separator);
        if (!value || !(thrown.Bits() == value->Bits())) std::abort();
    } catch (const EConvertError&) {
        if (value) std::abort();
    }
    if (!value) return 0;
    if (!value->IsFinite()) std::abort();

    const std::string written = FloatToStr(*value, separator);
    const auto reread = TryStrToFloat(written, separator);
    if (!reread || !reread->IsFinite()) std::abort();
    return 0;
}
