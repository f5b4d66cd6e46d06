#include "RoundTo.h"

#include "Extended.h"

double RoundTo(double value, int digit)
{
    long double power = 1;
    for (int i = 0; i < (digit < 0 ? -digit : digit); ++i) power *= 10;
    if (digit < 0) power = 1 / power;
    const double factor = static_cast<double>(power);

    const Extended quotient = Extended(value) / Extended(factor);
    const int64_t multiple = RoundToInt64(quotient);
    const Extended product = Extended(static_cast<long double>(multiple)) * Extended(factor);
    return static_cast<double>(product.value());
}
