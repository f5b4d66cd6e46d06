// Checks that a cut-down font draws every character it keeps exactly as the
// full font does, the way the program draws text: the same hinted glyph
// images, advances, line metrics and pair kerning, at every size from 6 to
// 40 pixels. Usage: same-glyphs FULL.ttf CUT.ttf (exit code 1 on a difference)
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Image {
    int left = 0, top = 0, width = 0, rows = 0;
    long advance = 0;
    std::vector<unsigned char> bits;
    bool operator==(const Image&) const = default;
};

Image Draw(FT_Face face, FT_UInt index)
{
    Image image;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0) return image;
    FT_GlyphSlot slot = face->glyph;
    image.advance = slot->advance.x;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return image;
    image.left = slot->bitmap_left;
    image.top = slot->bitmap_top;
    image.width = static_cast<int>(slot->bitmap.width);
    image.rows = static_cast<int>(slot->bitmap.rows);
    for (int row = 0; row < image.rows; ++row) {
        const unsigned char* line = slot->bitmap.buffer + static_cast<long>(row) * slot->bitmap.pitch;
        image.bits.insert(image.bits.end(), line, line + image.width);
    }
    return image;
}

long Kerning(FT_Face face, FT_UInt left, FT_UInt right)
{
    FT_Vector k{0, 0};
    FT_Get_Kerning(face, left, right, FT_KERNING_UNFITTED, &k);
    return k.x;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: same-glyphs FULL.ttf CUT.ttf\n");
        return 2;
    }
    FT_Library library;
    FT_Face full, cut;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, argv[1], 0, &full) || FT_New_Face(library, argv[2], 0, &cut)) {
        std::fprintf(stderr, "same-glyphs: cannot read the fonts\n");
        return 2;
    }
    // The characters the cut font keeps, each with its glyph in both fonts.
    std::vector<FT_ULong> characters;
    std::vector<FT_UInt> inFull, inCut;
    FT_UInt index = 0;
    for (FT_ULong c = FT_Get_First_Char(cut, &index); index != 0; c = FT_Get_Next_Char(cut, c, &index)) {
        characters.push_back(c);
        inCut.push_back(index);
        inFull.push_back(FT_Get_Char_Index(full, c));
    }
    long differences = 0;
    auto report = [&](const char* what, FT_ULong c, int pixels) {
        if (differences++ < 10) std::fprintf(stderr, "%s: %s differs for U+%04lX at %d px\n", argv[2], what, c, pixels);
    };
    if (full->ascender != cut->ascender || full->descender != cut->descender || full->units_per_EM != cut->units_per_EM)
        report("line metrics", 0, 0);
    for (int pixels = 6; pixels <= 40; ++pixels) {
        FT_Set_Pixel_Sizes(full, 0, pixels);
        FT_Set_Pixel_Sizes(cut, 0, pixels);
        for (size_t i = 0; i < characters.size(); ++i) {
            if (inFull[i] == 0 || !(Draw(full, inFull[i]) == Draw(cut, inCut[i]))) report("glyph", characters[i], pixels);
            for (size_t j = 0; j < characters.size(); ++j)
                if (Kerning(full, inFull[i], inFull[j]) != Kerning(cut, inCut[i], inCut[j]))
                    report("kerning after", characters[i], pixels);
        }
    }
    std::printf("%s: %zu characters at 35 sizes, %ld differences\n", argv[2], characters.size(), differences);
    return differences == 0 ? 0 : 1;
}
