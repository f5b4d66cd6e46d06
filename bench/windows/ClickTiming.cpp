// One click on "Iteriere" through the program's own handler: the step, its
// texts and its drawing on the canvas's pixels, with the form on a backend
// that only records (no toolkit). The same source is built natively and with
// MinGW-w64 (run under Wine), so the two figures compare the x87 arithmetic
// and the core's code on the two systems and nothing else.
// Usage: click_timing [ROUNDS] [CLICKS]   prints the median and the best round
//
// Many short rounds: on a machine that others load too, some rounds run
// undisturbed, and the best of them shows the code's own cost.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Extended.h"
#include "FormatSettings.h"
#include "RecordingBackend.h"
#include "VelkoraU.h"

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1001;
    const int clicks = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    EnsureExtendedEnvironment();
    SetDecimalSeparator(',');
    TForm1 form;
    form.Show();
    form.PaintBox1->Shown();
    form.Paint();
    // c = i keeps the orbit bounded for ever (0, i, -1 + i, -i, -1 + i, ...).
    cRe = 0.0;
    cIm = 1.0;
    zRe = zIm = 0.0;
    std::vector<TRect>& damage = Recording().Port("PaintBox1").damaged;

    for (int i = 0; i < 20000; ++i) form.ButtonIteriere->Click();  // warm up
    std::vector<double> perClick;
    for (int round = 0; round < rounds; ++round) {
        damage.clear();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < clicks; ++i) form.ButtonIteriere->Click();
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        perClick.push_back(spent.count() / clicks);
    }
    if (!Recording().errorBoxes.empty()) {
        std::fprintf(stderr, "click_timing: a click raised \"%s\"\n", Recording().errorBoxes.front().second.c_str());
        return 1;
    }
    std::sort(perClick.begin(), perClick.end());
    // The orbit's place, to see that both builds computed the same.
    std::printf("median: %.3f us a click, best round: %.3f us (%d rounds of %d; n = %d, z = %s + %s i)\n",
                perClick[perClick.size() / 2], perClick.front(), rounds, clicks, n,
                Recording().Port("Edit_zRe").text.c_str(), Recording().Port("Edit_zIm").text.c_str());
    return 0;
}
