// The desktop's side of the browser comparison: the program's window on the
// offscreen platform, given values as a user gives them (each field left in
// turn), then N clicks on "Iteriere"; writes the plot's pixels as a PPM image.
// Usage: plot_reference SEPARATOR cRe cIm zRe zIm CLICKS OUT.ppm
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Application.h"
#include "Fonts.h"
#include "FormatSettings.h"
#include "QtNative.h"
#include "TFont.h"
#include "VelkoraU.h"

int main(int argc, char** argv)
{
    if (argc != 8) {
        std::fprintf(stderr, "usage: plot_reference SEPARATOR cRe cIm zRe zIm CLICKS OUT.ppm\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    SetScreenPixelsPerInch(96);
    InstallFontSubstitutes();
    SetDecimalSeparator(argv[1][0]);
    SetErrorReporter([](const std::string&, const std::string& text) { std::fprintf(stderr, "box: %s\n", text.c_str()); });

    TForm1 form;
    form.Show();
    QApplication::processEvents();
    TEdit* fields[] = {form.Edit_cRe, form.Edit_cIm, form.Edit_zRe, form.Edit_zIm};
    for (int i = 0; i < 4; ++i) {
        Native(fields[i])->setText(QString::fromUtf8(argv[2 + i]));
        fields[i]->DoExit();
    }
    for (int i = std::atoi(argv[6]); i > 0; --i) form.ButtonIteriere->Click();
    QApplication::processEvents();

    const TCanvas& canvas = *form.PaintBox1->Canvas();
    std::ofstream out(argv[7], std::ios::binary);
    out << "P6\n" << canvas.Width() << ' ' << canvas.Height() << "\n255\n";
    for (int i = 0; i < canvas.Width() * canvas.Height(); ++i) {
        const uint32_t p = canvas.Bits()[i];
        const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
        out.write(rgb, 3);
    }
    return out ? 0 : 1;
}
