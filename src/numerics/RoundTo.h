#pragma once

// Rounds to a multiple of 10^digit the way the run time does it: the factor is
// the double nearest to 10^digit, the quotient is rounded ties-to-even. For
// digit -3 a value exactly halfway between thousandths comes out one thousandth
// nearer to zero, since that double is slightly above 1/1000.
// Raises EInvalidOp when the quotient leaves the signed 64-bit range.
double RoundTo(double value, int digit);
