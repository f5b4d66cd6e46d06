// Test main for everything that needs the toolkit: fonts for text, widgets for
// the window. Runs headless unless a platform is chosen explicitly.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

#include "Fonts.h"
#include "TFont.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    SetScreenPixelsPerInch(96);
    InstallFontSubstitutes();
    InstallDefaultFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
