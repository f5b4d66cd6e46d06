/*
 * Turns the plane's range, the start point and the current point of an orbit into German sentences
 * in a string the caller owns. DescribePlot words the whole picture, while DescribeStep and
 * DescribeRestart give one short line through AppendStep. These three replace what the string
 * held; the Append helpers only add to its end. The plot text after a step and the step text close
 * with the same CircleWords verdict.
 */
#include "PlotDescription.h"

#include "NumberText.h"

namespace {

void AppendPoint(std::string& text, Extended re, Extended im, char separator)
{
    text += '(';
    AppendFloatToStr(text, re, separator);
    text += " | ";
    AppendFloatToStr(text, im, separator);
    text += ')';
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

// Where z stands against the escape circle, in the plot's words.
const char* CircleWords(Extended re, Extended im)
{
    return InsideEscapeCircle(re, im) ? ", innerhalb |z| < 2" : ", außerhalb, |z| ≥ 2";
}

}  // namespace

void DescribePlot(std::string& text, Extended planeMin, Extended planeMax, Extended startRe, Extended startIm,
                  int32_t n, Extended zRe, Extended zIm, char separator)
{
    text = "Ebene ";
    AppendFloatToStr(text, planeMin, separator);
    text += " bis ";
    AppendFloatToStr(text, planeMax, separator);
    text += "; Start ";
    AppendPoint(text, startRe, startIm, separator);
    // Before the first step z is still the start point just named, so neither it nor the circle is
    // mentioned.
    if (n == 0) {
        text += "; noch kein Schritt";
        return;
    }
    text += "; n = ";
    AppendIntToStr(text, n);
    text += ", z = ";
    AppendPoint(text, zRe, zIm, separator);
    text += CircleWords(zRe, zIm);
}

namespace {

void AppendStep(std::string& text, int32_t n, Extended zRe, Extended zIm, char separator)
{
    text += "n = ";
    AppendIntToStr(text, n);
    text += ", z = ";
    AppendFloatToStr(text, zRe, separator);
    // The imaginary part's sign goes between the parts.
    const size_t im = text.size();
    AppendFloatToStr(text, zIm, separator);
    const bool negative = text[im] == '-';
    // With zIm = -0.5 and a decimal comma, the '-' of "-0,5" is swapped for " - "; with 0.5
    // nothing is removed and " + " is inserted.
    text.replace(im, negative ? 1 : 0, negative ? " - " : " + ");
    text += " i";
}

}  // namespace

void DescribeStep(std::string& text, int32_t n, Extended zRe, Extended zIm, char separator)
{
    text.clear();
    AppendStep(text, n, zRe, zIm, separator);
    text += CircleWords(zRe, zIm);
}

void DescribeRestart(std::string& text, Extended zRe, Extended zIm, char separator)
{
    text = "Die Bahn beginnt von vorn: ";
    AppendStep(text, 0, zRe, zIm, separator);
}
