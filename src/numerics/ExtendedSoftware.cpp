// x87 extended arithmetic in software with GNU MPFR: precision 64, the
// exponent range of the format, round to nearest with ties to even, and
// mpfr_subnormalize after each operation for its denormals. MPFR works in
// place on the value's own significand (its custom interface), so a value
// needs no conversion on the way in or out. NaNs follow the x87's rules,
// which MPFR does not know: they are settled before MPFR is asked.
#include "Extended.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>

#include <mpfr.h>

// (Asked of the limb type itself: the small GMP that MPFR can be built on
// names no GMP_NUMB_BITS.)
static_assert(sizeof(mp_limb_t) * CHAR_BIT == 64, "one 64-bit limb must hold the significand");

namespace {

// std::bit_cast, which not every standard library this is built with has.
template <typename To, typename From> To BitCast(const From& from)
{
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}


constexpr mpfr_prec_t kPrecision = 64;
// MPFR's exponents belong to significands in [1/2, 1): the largest finite
// value is just below 2^16384, the smallest denormal 2^-16445 = 1/2 x 2^-16444.
constexpr mpfr_exp_t kEmin = -16444;
constexpr mpfr_exp_t kEmax = 16384;
// Exponent of the smallest normal, 2^-16382 = 1/2 x 2^-16381.
constexpr mpfr_exp_t kNormalEmin = -16381;

constexpr uint16_t kSign = 0x8000;
constexpr uint16_t kExponentMask = 0x7FFF;
constexpr uint64_t kIntegerBit = uint64_t{1} << 63;
constexpr uint64_t kQuietBit = uint64_t{1} << 62;
// The x87 "real indefinite": what an invalid operation gives.
constexpr Extended80 kDefaultNaN{0xFFFF, 0xC000000000000000};

void UseTheFormatsExponentRange()
{
    thread_local bool set = false;
    if (set) [[likely]]
        return;
    mpfr_set_emin(kEmin);
    mpfr_set_emax(kEmax);
    set = true;
}

bool IsNaN(Extended80 b) { return (b.signExponent & kExponentMask) == kExponentMask && (b.significand << 1) != 0; }

// An operand as MPFR sees it, sharing nothing with the value it came from.
class Operand {
public:
    explicit Operand(Extended80 b)
    {
        const int sign = (b.signExponent & kSign) ? -1 : 1;
        const int field = b.signExponent & kExponentMask;
        if (field == kExponentMask) {
            mpfr_custom_init_set(x_, sign * ((b.significand << 1) == 0 ? MPFR_INF_KIND : MPFR_NAN_KIND), 0, kPrecision,
                                 &limb_);
        } else if (b.significand == 0) {
            mpfr_custom_init_set(x_, sign * MPFR_ZERO_KIND, 0, kPrecision, &limb_);
        } else {
            // A denormal has the exponent of the smallest normal; either kind
            // is normalised to a significand with its top bit set.
            const int shift = std::countl_zero(b.significand);
            limb_ = b.significand << shift;
            const mpfr_exp_t exponent = (field == 0 ? kNormalEmin : field - 16382) - shift;
            mpfr_custom_init_set(x_, sign * MPFR_REGULAR_KIND, exponent, kPrecision, &limb_);
        }
    }
    mpfr_srcptr get() const { return x_; }

private:
    mp_limb_t limb_ = 0;
    mpfr_t x_;
};

// Where an operation leaves its result.
class Result {
public:
    Result() { mpfr_custom_init_set(x_, MPFR_ZERO_KIND, 0, kPrecision, &limb_); }
    mpfr_ptr get() { return x_; }

    Extended80 Bits() const
    {
        const uint16_t sign = mpfr_signbit(x_) ? kSign : 0;
        if (mpfr_nan_p(x_)) return kDefaultNaN;
        if (mpfr_inf_p(x_)) return {static_cast<uint16_t>(sign | kExponentMask), kIntegerBit};
        if (mpfr_zero_p(x_)) return {sign, 0};
        const mpfr_exp_t exponent = mpfr_get_exp(x_);
        if (exponent >= kNormalEmin) return {static_cast<uint16_t>(sign | (exponent + 16382)), limb_};
        // Denormal: mpfr_subnormalize left no bits below 2^-16445.
        return {sign, limb_ >> (kNormalEmin - exponent)};
    }

private:
    mp_limb_t limb_ = 0;
    mpfr_t x_;
};

// The x87's choice between NaN operands: a quiet one before a signalling
// one, else the larger significand; the result is always quiet.
Extended80 NaNResult(Extended80 a, Extended80 b)
{
    Extended80 chosen;
    if (IsNaN(a) && IsNaN(b)) {
        const bool aQuiet = (a.significand & kQuietBit) != 0, bQuiet = (b.significand & kQuietBit) != 0;
        if (aQuiet != bQuiet) chosen = aQuiet ? a : b;
        else if (a.significand != b.significand) chosen = a.significand > b.significand ? a : b;
        else chosen = (a.signExponent & kSign) ? b : a;
    } else {
        chosen = IsNaN(a) ? a : b;
    }
    chosen.significand |= kQuietBit;
    return chosen;
}

using Operation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

Extended80 Compute(Operation operation, Extended80 a, Extended80 b)
{
    if (IsNaN(a) || IsNaN(b)) return NaNResult(a, b);
    UseTheFormatsExponentRange();
    const Operand x(a), y(b);
    Result r;
    const int inexact = operation(r.get(), x.get(), y.get(), MPFR_RNDN);
    mpfr_subnormalize(r.get(), inexact, MPFR_RNDN);
    return r.Bits();
}

}  // namespace

Extended::Extended(double v)
{
    const uint64_t raw = BitCast<uint64_t>(v);
    const uint16_t sign = (raw >> 63) ? kSign : 0;
    const int field = static_cast<int>((raw >> 52) & 0x7FF);
    const uint64_t fraction = raw & ((uint64_t{1} << 52) - 1);
    if (field == 0x7FF) {
        // Infinity, or a NaN, which loading makes quiet.
        bits_ = {static_cast<uint16_t>(sign | kExponentMask), kIntegerBit | (fraction ? kQuietBit | fraction << 11 : 0)};
    } else if (field == 0) {
        if (fraction == 0) {
            bits_ = {sign, 0};
        } else {
            // Every denormal double is a normal extended value.
            const int shift = std::countl_zero(fraction);
            bits_ = {static_cast<uint16_t>(sign | (16383 + 63 - 1074 - shift)), fraction << shift};
        }
    } else {
        bits_ = {static_cast<uint16_t>(sign | (field - 1023 + 16383)), kIntegerBit | fraction << 11};
    }
}

Extended Extended::FromInt64(int64_t v)
{
    if (v == 0) return Extended();
    const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    const int shift = std::countl_zero(magnitude);
    return FromBits({static_cast<uint16_t>((v < 0 ? kSign : 0) | (16383 + 63 - shift)), magnitude << shift});
}

double Extended::ToDouble() const
{
    if (IsNaN()) return BitCast<double>(uint64_t{bits_.signExponent & kSign ? 0xFFF8000000000000 : 0x7FF8000000000000} |
                                              ((bits_.significand & ~(kIntegerBit | kQuietBit)) >> 11));
    UseTheFormatsExponentRange();
    return mpfr_get_d(Operand(bits_).get(), MPFR_RNDN);
}

Extended Extended::Checked(Extended80 r, Extended a, Extended b)
{
    const Extended result = FromBits(r);
    if (result.IsFinite()) [[likely]]
        return result;
    if (result.IsNaN()) {
        if (!a.IsNaN() && !b.IsNaN()) throw EInvalidOp();
    } else if (a.IsFinite() && b.IsFinite()) {
        throw EOverflow();
    }
    return result;
}

Extended operator+(Extended a, Extended b) { return Extended::Checked(Compute(mpfr_add, a.bits_, b.bits_), a, b); }
Extended operator-(Extended a, Extended b) { return Extended::Checked(Compute(mpfr_sub, a.bits_, b.bits_), a, b); }
Extended operator*(Extended a, Extended b) { return Extended::Checked(Compute(mpfr_mul, a.bits_, b.bits_), a, b); }
Extended operator/(Extended a, Extended b)
{
    if (b == 0 && !a.IsNaN()) {
        if (a == 0) throw EInvalidOp();
        if (a.IsFinite()) throw EZeroDivide();
    }
    return Extended::Checked(Compute(mpfr_div, a.bits_, b.bits_), a, b);
}

Extended Extended::PlainMul(Extended a, Extended b) { return FromBits(Compute(mpfr_mul, a.bits_, b.bits_)); }
Extended Extended::PlainDiv(Extended a, Extended b) { return FromBits(Compute(mpfr_div, a.bits_, b.bits_)); }
Extended Extended::PlainAdd(Extended a, Extended b) { return FromBits(Compute(mpfr_add, a.bits_, b.bits_)); }

Extended Extended::PlainSqrt(Extended a)
{
    if (a.IsNaN()) return FromBits(NaNResult(a.bits_, a.bits_));
    UseTheFormatsExponentRange();
    const Operand x(a.bits_);
    Result r;
    const int inexact = mpfr_sqrt(r.get(), x.get(), MPFR_RNDN);
    mpfr_subnormalize(r.get(), inexact, MPFR_RNDN);
    return FromBits(r.Bits());
}

int64_t RoundToInt64(Extended x)
{
    if (x.IsNaN()) throw EInvalidOp();
    UseTheFormatsExponentRange();
    const Operand value(x.Bits());
    // Whether the value rounded to nearest, ties to even, fits: 2^63 - 0.5 does not.
    if (!mpfr_fits_intmax_p(value.get(), MPFR_RNDN)) throw EInvalidOp();
    return static_cast<int64_t>(mpfr_get_sj(value.get(), MPFR_RNDN));
}
