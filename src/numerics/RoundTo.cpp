/*
 * Builds the power of ten by repeated multiplication, inverts it for negative digits and narrows
 * it to double before dividing, rounding and multiplying back.
 */
#include "RoundTo.h"

#include "Extended.h"

double RoundTo(double value, int digit)
{
    Extended power = 1;
    for (int i = 0; i < (digit < 0 ? -digit : digit); ++i) power = power * 10;
    if (digit < 0) power = Extended(1) / power;
    const double factor = power.ToDouble();

    // For value 1250 and digit 2 the quotient 12.5 rounds to the even 12, giving 1200.
    const Extended quotient = Extended(value) / Extended(factor);
    const int64_t multiple = RoundToInt64(quotient);
    const Extended product = Extended::FromInt64(multiple) * Extended(factor);
    return product.ToDouble();
}
