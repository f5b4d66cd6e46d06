#pragma once

#include <QByteArray>

#include <optional>

class QWidget;

// The whole-number scale the window should have on the screen it opens on
// (see WholeScaleToFit). The toolkit fixes its scale when it starts, so a
// different one can only be had by starting it again: this returns the value
// of QT_SCALE_FACTOR that gives it, or nothing when the window already has it.
std::optional<QByteArray> ScaleFactorToRestartWith(const QWidget& window);
