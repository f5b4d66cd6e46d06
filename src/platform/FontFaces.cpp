#include "FontFaces.h"

#include <array>
#include <cctype>

extern const unsigned char kLiberationSansRegular[];
extern const std::size_t kLiberationSansRegularSize;
extern const unsigned char kLiberationSansBold[];
extern const std::size_t kLiberationSansBoldSize;

namespace {

struct FaceEntry {
    const char* faceName;
    FontFile regular;
    FontFile bold;
};

const std::array<FaceEntry, 2>& FaceTable()
{
    // Built on first use: the arrays live in another translation unit.
    static const std::array<FaceEntry, 2> table{{
        {"Arial",
         {kLiberationSansRegular, kLiberationSansRegularSize, "LiberationSans-Regular.ttf"},
         {kLiberationSansBold, kLiberationSansBoldSize, "LiberationSans-Bold.ttf"}},
        // No metric twin exists for this bitmap face; the Arial-like face
        // keeps its texts within the controls sized for it.
        {"MS Sans Serif",
         {kLiberationSansRegular, kLiberationSansRegularSize, "LiberationSans-Regular.ttf"},
         {kLiberationSansBold, kLiberationSansBoldSize, "LiberationSans-Bold.ttf"}},
    }};
    return table;
}

// Face names compare as font lookups compare them: without regard to case.
bool SameFaceName(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

}  // namespace

const FontFile& FontFileFor(const std::string& faceName, TFontStyles style)
{
    const auto& table = FaceTable();
    const FaceEntry* entry = &table.front();
    for (const FaceEntry& e : table)
        if (SameFaceName(faceName, e.faceName)) entry = &e;
    return (style & fsBold) ? entry->bold : entry->regular;
}

std::vector<NamedFace> NamedFaces()
{
    std::vector<NamedFace> faces;
    for (const FaceEntry& e : FaceTable()) faces.push_back({e.faceName, e.regular, e.bold});
    return faces;
}
