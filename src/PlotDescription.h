#pragma once

#include <cstdint>
#include <string>

#include "Extended.h"

// The plot in words, for assistive technology, in the program's language and
// with the decimal separator in use: the plane, the start point, the last
// point with its step and whether the orbit has left the escape circle.
// Written into `text`, whose room is kept from one step to the next.
void DescribePlot(std::string& text, Extended planeMin, Extended planeMax, Extended startRe, Extended startIm,
                  int32_t n, Extended zRe, Extended zIm, char separator);

// One step, short, to be spoken once: "n = 3, z = 0,1116 + 0,308 i".
// With where z stands against the escape circle, in the plot's words.
void DescribeStep(std::string& text, int32_t n, Extended zRe, Extended zIm, char separator);

// The orbit started again at z, to be spoken once.
void DescribeRestart(std::string& text, Extended zRe, Extended zIm, char separator);
