// The form description as the JSON text the program carries, read once.
#include <cstddef>

#include "FormDescription.h"

extern const unsigned char kVelkoraUFormText[];
extern const std::size_t kVelkoraUFormTextSize;

const FormValue& VelkoraUForm()
{
    static const ParsedFormDescription description(
        {reinterpret_cast<const char*>(kVelkoraUFormText), kVelkoraUFormTextSize});
    return description.Root();
}
