#pragma once

#include <QImage>

#include "TCanvas.h"

// A copy of a canvas's pixels as an image, to compare, save or show.
inline QImage ImageOf(const TCanvas& canvas)
{
    return QImage(reinterpret_cast<const uchar*>(canvas.Bits()), canvas.Width(), canvas.Height(),
                  static_cast<qsizetype>(canvas.Width()) * 4, QImage::Format_RGB32)
        .copy();
}
