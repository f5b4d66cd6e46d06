#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ControlPort.h"

class TControl;
class TForm;

// What a toolkit does for the program: a native control for each control,
// the modal error box, the event loop. Exactly one backend is linked into a
// program; it defines TheBackend().
class Backend {
public:
    virtual ~Backend() = default;

    // Called parent first, after the control's properties are set.
    virtual std::unique_ptr<ControlPort> CreatePort(TControl& control) = 0;

    // The modal error box: stop sign, the title, the text, one OK button.
    virtual void ShowErrorBox(const std::string& title, const std::string& text) = 0;

    // Starts the toolkit, builds the main form with createForm, shows it and
    // runs until the program ends; returns the exit code.
    using FormFactory = std::function<std::unique_ptr<TForm>()>;
    virtual int Run(int& argc, char** argv, const FormFactory& createForm) = 0;

    // Ends the event loop with exit code 0.
    virtual void Terminate() = 0;
};

Backend& TheBackend();
