/*
 * Prepares extended arithmetic before the form, whose creation already converts numbers.
 */
#include "Application.h"
#include "Extended.h"
#include "VelkoraU.h"

TForm1* Form1 = nullptr;

int main(int argc, char** argv)
{
    EnsureExtendedEnvironment();
    Application->CreateForm(Form1);
    return Application->Run(argc, argv);
}
