#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Backend.h"

class TForm;

// The one place where event handlers run: an error that escapes a handler is
// reported in the error box and the program goes on. Nothing escapes into the
// toolkit's event loop.
void Dispatch(const std::function<void()>& handler);

// The error box's text: the message with a full stop appended when its last
// character sorts after the full stop.
std::string ErrorBoxText(const std::string& message);

// Shows the error box (stop icon, one OK button, the application's title).
// Tests replace it to see the reports without a modal box.
using ErrorReporter = std::function<void(const std::string& title, const std::string& text)>;
void SetErrorReporter(ErrorReporter reporter);
void ReportError(const std::string& message);
// How many errors were reported so far.
int ErrorsReported();

constexpr const char* kApplicationTitle = "Velkora";

// Ends the program at once with exit code 0. Tests replace it.
void Terminate();
void SetTerminator(std::function<void()> terminator);

// The program: its main form, run by the backend that is linked in.
class TApplication {
public:
    // The main form, built once the toolkit has started; the pointer is set
    // to it while it exists.
    template <typename Form> void CreateForm(Form*& reference)
    {
        createForm_ = [&reference]() -> std::unique_ptr<TForm> {
            auto form = std::make_unique<Form>();
            reference = form.get();
            return form;
        };
    }
    int Run(int& argc, char** argv);

private:
    Backend::FormFactory createForm_;
};

extern TApplication* Application;
