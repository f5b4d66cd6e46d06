#include "PlotDescription.h"

#include "NumberText.h"

namespace {

std::string Point(Extended re, Extended im, char separator)
{
    return "(" + FloatToStr(re, separator) + " | " + FloatToStr(im, separator) + ")";
}

// |z| < 2, decided as the step decides it (z² summed in extended); a sum too
// large for the format is outside.
bool InsideEscapeCircle(Extended re, Extended im)
{
    try {
        const Extended a = re * re;
        const Extended b = im * im;
        return a + b < 4.0;
    } catch (...) {
        return false;
    }
}

}  // namespace

std::string DescribePlot(Extended planeMin, Extended planeMax, Extended startRe, Extended startIm, int32_t n,
                         Extended zRe, Extended zIm, char separator)
{
    std::string text = "Ebene " + FloatToStr(planeMin, separator) + " bis " + FloatToStr(planeMax, separator) +
                       "; Start " + Point(startRe, startIm, separator);
    if (n == 0) return text + "; noch kein Schritt";
    return text + "; n = " + IntToStr(n) + ", z = " + Point(zRe, zIm, separator) +
           (InsideEscapeCircle(zRe, zIm) ? ", innerhalb |z| < 2" : ", außerhalb, |z| ≥ 2");
}

std::string DescribeStep(int32_t n, Extended zRe, Extended zIm, char separator)
{
    const std::string im = FloatToStr(zIm, separator);
    const bool negative = !im.empty() && im[0] == '-';
    return "n = " + IntToStr(n) + ", z = " + FloatToStr(zRe, separator) + (negative ? " - " : " + ") +
           (negative ? im.substr(1) : im) + " i";
}
