/*
 * Stands in for the window system in tests by recording ports, error boxes and runs in one shared
 * backend.
 */
#include "RecordingBackend.h"

#include "TEdit.h"
#include "TForm.h"

std::unique_ptr<ControlPort> RecordingBackend::CreatePort(TControl& control)
{
    auto port = std::make_unique<RecordedPort>(control);
    if (auto* edit = dynamic_cast<TEdit*>(&control)) port->text = edit->Text();
    port->bounds = control.BoundsRect();
    // The caller owns the port and the map only points to it, so an entry must not be used after
    // its port is destroyed.
    ports[control.Name] = port.get();
    createdInOrder.push_back(control.Name);
    return port;
}

void RecordingBackend::ShowErrorBox(const std::string& title, const std::string& text)
{
    errorBoxes.emplace_back(title, text);
}

int RecordingBackend::Run(int&, char**, const FormFactory& createForm)
{
    ++runs;
    const auto form = createForm();
    form->Show();
    return ports.at(form->Name)->shown ? 0 : 1;
}

RecordingBackend& Recording()
{
    static RecordingBackend backend;
    return backend;
}

Backend& TheBackend() { return Recording(); }
