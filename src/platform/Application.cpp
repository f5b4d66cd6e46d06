#include "Application.h"

#include <new>

#include "Errors.h"
#include "Extended.h"

namespace {

void ShowErrorBox(const std::string& title, const std::string& text) { TheBackend().ShowErrorBox(title, text); }

void EndEventLoop() { TheBackend().Terminate(); }

ErrorReporter& Reporter()
{
    static ErrorReporter reporter = ShowErrorBox;
    return reporter;
}

std::function<void()>& Terminator()
{
    static std::function<void()> terminator = EndEventLoop;
    return terminator;
}

TApplication g_application;
int g_errorsReported = 0;

}  // namespace

TApplication* Application = &g_application;

int TApplication::Run(int& argc, char** argv) { return TheBackend().Run(argc, argv, createForm_); }

std::string ErrorBoxText(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + '.';
    return message;
}

void SetErrorReporter(ErrorReporter reporter) { Reporter() = reporter ? std::move(reporter) : ShowErrorBox; }

void ReportError(const std::string& message)
{
    ++g_errorsReported;
    Reporter()(kApplicationTitle, ErrorBoxText(message));
}

int ErrorsReported() { return g_errorsReported; }

void Dispatch(const std::function<void()>& handler)
{
    // The toolkit or a plugin may have changed the floating-point unit's
    // precision or rounding while it handled the event.
    EnsureExtendedEnvironment();
    try {
        // WebKit's first tier for WebAssembly, its in-place interpreter (in
        // WebKitGTK 2.50, as in Safari), misses the catch of a try that ends
        // with the call that threw: an error of the handler would pass every
        // catch below and leave the page. The inner try ends at the
        // handler's call; what it misses, the outer one catches.
        try {
            handler();
        } catch (...) {
            throw;
        }
    } catch (const Exception& e) {
        ReportError(e.Message());
    } catch (const std::bad_alloc&) {
        ReportError("Zu wenig Arbeitsspeicher");
    } catch (const std::exception& e) {
        ReportError(e.what());
    } catch (...) {
        ReportError("Unbekannter Fehler");
    }
}

void Terminate() { Terminator()(); }

void SetTerminator(std::function<void()> terminator)
{
    Terminator() = terminator ? std::move(terminator) : EndEventLoop;
}
