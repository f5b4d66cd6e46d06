// The differential sweep at length: the software Extended against the x87
// hardware over N random operations (+ - x / and the conversions).
// Usage: extended_sweep [N] [SEED]   (default 10^8, 1)
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "ExtendedSweep.h"

// Draws operand pairs from one seeded generator, puts each pair through the four arithmetic
// comparisons and one conversion comparison, and counts every non-empty result as a mismatch. The
// exit status is 0 only if none occurred, so a script can rely on it.
int main(int argc, char** argv)
{
    const long long total = argc > 1 ? std::atoll(argv[1]) : 100000000LL;
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    sweep::Operands operands(seed);
    const sweep::Op ops[] = {sweep::Op::Add, sweep::Op::Sub, sweep::Op::Mul, sweep::Op::Div};
    long long done = 0, mismatches = 0;
    const auto start = std::chrono::steady_clock::now();
    while (done < total) {
        const Extended80 a = operands.Next();
        // done grows by 5 a round (0, 5, 10, ...), so its parity alternates and every second round
        // takes b from Near(a).
        const Extended80 b = done % 2 ? operands.Near(a) : operands.Next();
        for (sweep::Op op : ops) {
            const std::string m = sweep::Compare(op, a, b);
            // The count goes on past 20; only the printing stops.
            if (!m.empty() && ++mismatches <= 20) std::printf("mismatch: %s\n", m.c_str());
        }
        const std::string m = sweep::CompareConversions(a, std::bit_cast<double>(operands.Raw()),
                                                        static_cast<long long>(operands.Raw()));
        if (!m.empty() && ++mismatches <= 20) std::printf("mismatch: %s\n", m.c_str());
        // Four operations plus one conversion check; a total of 12 therefore ends at 15.
        done += 5;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%lld operations (seed %llu), %lld mismatches, %.1f s, %.0f ns per operation on both sides\n", done,
                seed, mismatches, seconds, seconds * 1e9 / static_cast<double>(done));
    return mismatches == 0 ? 0 : 1;
}
