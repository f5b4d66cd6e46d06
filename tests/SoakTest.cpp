// A million clicks on "Iteriere" through the real window (fewer in the
// sanitizer build, see kClicks), across orbits that stay, escape, fail in the
// mapping and overflow, with resets and exit-handler passes (some with
// rejected texts) mixed in. An independent model in plain
// long double arithmetic says what every click must do: the x87 hardware's,
// so on such a machine it also checks the software arithmetic click by click.
#include "FormFixture.h"

#include <cfloat>
#include <cmath>
#include <fstream>
#include <map>
#include <random>
#if defined(__unix__)
#include <unistd.h>
#endif

#include "NumberInput.h"
#include "TestVectors.h"
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#include "X87.h"
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__) || (defined(__has_feature) && __has_feature(address_sanitizer))
#define VELKORA_ADDRESS_SANITIZER 1
#endif

// The sanitizers look for faults on the paths the clicks take, and every
// path (steps that stay, escape, overflow or fail in the mapping, texts taken
// and rejected, resets) is taken dozens of times in 50 000 clicks; repeating
// them a million times at the sanitizers' cost finds nothing more. The
// normal and software builds keep the million, for the memory and the
// bit-for-bit comparison at length.
#if defined(VELKORA_ADDRESS_SANITIZER)
constexpr long kClicks = 50000;
#else
constexpr long kClicks = 1000000;
#endif

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384

long double Native(Extended x) { return x87::FromBits(x.Bits()); }

std::string Hex(long double v) { return ToHex20(Extended::FromBits(x87::BitsOf(v))); }

const std::string kInvalid = "Ungültige Gleitkommaoperation.";
const std::string kOverflow = "Gleitkommaüberlauf.";

// From Linux's /proc; elsewhere 0, and the growth check is skipped.
long ResidentBytes()
{
#if defined(__unix__)
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
#else
    return 0;
#endif
}
const bool kMeasuresMemory = ResidentBytes() > 0;

// Whether a plane value maps to a pixel of the 641-pixel plot within the
// signed 64-bit range (plane -2.5 .. 2.5; the row mirrors the column).
bool Mappable(long double column)
{
    const long double p = 640 * ((column + 2.5L) / 5.0L);
    const long double r = std::nearbyintl(p);
    return r >= -0x1p63L && r < 0x1p63L;
}
bool MappableRow(long double y) { return Mappable(-y); }

struct Model {
    long double cRe = -0.3L, cIm = 0.7L, zRe = 0, zIm = 0;
    int32_t n = 0;
    std::map<std::string, long> reports;
    long total() const
    {
        long sum = 0;
        for (const auto& [text, count] : reports) sum += count;
        return sum;
    }

    void Redraw()
    {
        if (!Mappable(zRe) || !MappableRow(zIm)) {
            ++reports[kInvalid];  // the start marker fails; n stays
            return;
        }
        n = 0;
    }

    void Step()
    {
        const long double p = zRe * zRe, q = zIm * zIm, d = p - q, re = d + cRe;
        const long double t = zRe * 2, u = t * zIm, im = u + cIm;
        for (long double v : {p, q, d, re, t, u, im})
            if (std::isinf(v)) {
                ++reports[kOverflow];
                return;
            }
        const long double pRe = zRe, pIm = zIm;
        zRe = re;
        zIm = im;
        n = static_cast<int32_t>(static_cast<uint32_t>(n) + 1u);
        if (!MappableRow(pIm) || !Mappable(pRe) || !MappableRow(zIm) || !Mappable(zRe)) ++reports[kInvalid];
    }
};

class Soak : public FormTest {
protected:
    // Types into a field and tabs out; returns whether the text was taken.
    // Leaves the field for a button, so no other field's exit runs later.
    bool Pass(TEdit* control, const std::string& text)
    {
        QLineEdit* field = Native(control);
        field->setFocus(Qt::MouseFocusReason);
        field->setText(QString::fromStdString(text));
        Native(form->ButtonReset)->setFocus(Qt::TabFocusReason);
        return QApplication::focusWidget() != field;
    }
};

TEST_F(Soak, MillionClicks)
{
    // Count the reports instead of keeping them all.
    std::map<std::string, long> seen;
    long reportCount = 0;
    SetErrorReporter([&](const std::string&, const std::string& text) {
        ++seen[text];
        ++reportCount;
    });
    // The window starts with the focus in Edit_zRe; move it to a button so
    // that every exit below is one the model knows of.
    Native(form->ButtonReset)->setFocus(Qt::TabFocusReason);
    Model model;
    std::mt19937 random(2026);
    const char* cTexts[] = {"-0,3", "0,7", "-1", "0", "1", "2", "0,25", "-2", "abc", "1.000", "", "1E5000", "-0,75"};
    const char* zTexts[] = {"0", "0,5", "-1,5", "1E20", "3", "x", "-0,1", "2E16"};
    long taken = 0, rejected = 0, resets = 0;
    long rssAt10k = 0;
    for (long click = 1; click <= kClicks; ++click) {
        const unsigned roll = random() % 1000;
        if (roll < 3) {
            TEdit* fields[] = {form->Edit_cRe, form->Edit_cIm, form->Edit_zRe, form->Edit_zIm};
            const int which = static_cast<int>(random() % 4);
            const bool isC = which < 2;
            const std::string text = isC ? cTexts[random() % std::size(cTexts)] : zTexts[random() % std::size(zTexts)];
            long double* target[] = {&model.cRe, &model.cIm, &model.zRe, &model.zIm};
            const auto value = TryStrToFloat(text, ',');
            if (value) *target[which] = Native(*value);
            if (isC) {
                model.zRe = model.zIm = 0;
            }
            model.Redraw();
            const bool tookIt = Pass(fields[which], text);
            ASSERT_EQ(tookIt, value.has_value()) << "'" << text << "'";
            if (tookIt) {
                ++taken;
            } else {
                ++rejected;
                // Leave the field with a good text again: one more pass.
                const std::string good = isC ? "0,5" : "0";
                *target[which] = isC ? 0.5L : 0.0L;
                if (isC) model.zRe = model.zIm = 0;
                model.Redraw();
                ASSERT_TRUE(Pass(fields[which], good));
            }
        } else if (roll < 23) {
            ++resets;
            model.zRe = model.zIm = 0;
            model.Redraw();
            Native(form->ButtonReset)->click();
        }
        ASSERT_EQ(reportCount, model.total()) << "before click " << click << " z = " << Hex(model.zRe) << " "
                                              << Hex(model.zIm) << " c = " << Hex(model.cRe) << " "
                                              << Hex(model.cIm);
        model.Step();
        Native(form->ButtonIteriere)->click();
        if (click % 64 == 0) QApplication::processEvents();
        if (click == 10000) rssAt10k = ResidentBytes();
    }
    QApplication::processEvents();
    const long growth = ResidentBytes() - rssAt10k;

    EXPECT_EQ(seen, model.reports);
    EXPECT_EQ(ToHex20(cRe), Hex(model.cRe));
    EXPECT_EQ(ToHex20(cIm), Hex(model.cIm));
    EXPECT_EQ(ToHex20(zRe), Hex(model.zRe));
    EXPECT_EQ(ToHex20(zIm), Hex(model.zIm));
    EXPECT_EQ(n, model.n);
#if !defined(VELKORA_ADDRESS_SANITIZER)
    // (AddressSanitizer keeps freed memory in quarantine: no measure there.)
    if (kMeasuresMemory) {
        EXPECT_LT(growth, 1024 * 1024) << "resident memory grew by " << growth << " bytes";
    }
#endif
    // The mix covered every kind of outcome (counts per million clicks).
    EXPECT_GT(model.reports[kInvalid], 1000 * kClicks / 1000000);
    EXPECT_GT(model.reports[kOverflow], 1000 * kClicks / 1000000);
    EXPECT_GT(taken, 500 * kClicks / 1000000);
    EXPECT_GT(rejected, 100 * kClicks / 1000000);
    EXPECT_GT(resets, 10000 * kClicks / 1000000);
    std::printf("soak: %ld clicks, %ld reports (%ld invalid, %ld overflow), %ld texts taken, %ld rejected, "
                "%ld resets, resident memory %+ld bytes from click 10000 to the end\n",
                kClicks, reportCount, model.reports[kInvalid], model.reports[kOverflow], taken,
                rejected, resets, growth);
}

#else

TEST(Soak, MillionClicks)
{
    GTEST_SKIP() << "the model computes in the x87 long double, which this platform does not have";
}

#endif

}  // namespace
