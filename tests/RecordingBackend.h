#pragma once

#include <map>
#include <string>
#include <vector>

#include "Backend.h"
#include "TControl.h"

// A backend without a toolkit: each port keeps what the control asked of the
// window system, so tests see the program's side of every control.
struct RecordedPort : ControlPort {
    explicit RecordedPort(TControl& c) : control(c), caption(c.Caption()) {}

    void SetCaption(const std::string& c) override { caption = c; }
    std::string Text() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    void SetFocus() override { ++focusRequests; }
    void SetBounds(const TRect& b) override { bounds = b; }
    void Restyle() override { ++restyles; }
    std::optional<TPoint> PreferredSize() const override
    {
        // Seven pixels a character, as a fixed-width face would take.
        return TPoint{static_cast<int32_t>(caption.size() * 7), 15};
    }
    void Invalidate(const TRect& r) override { damaged.push_back(r); }
    void ControlsCreated() override { ++controlsCreated; }
    void Show() override { shown = true; }
    void SetAccessibleDescription(const std::string& d) override { description = d; }
    void Announce(const std::string& t) override
    {
        announced = t;
        ++announcements;
    }
    void SetRefused(const std::string& why) override { refused = why; }
    bool RefusalIsHeard() const override { return refusalHeard; }

    TControl& control;
    // The description and the announcement made last.
    std::string caption, text, description, announced, refused;
    TRect bounds;
    int focusRequests = 0, restyles = 0, controlsCreated = 0, announcements = 0;
    bool shown = false;
    // As a toolkit whose change of the field's description is spoken.
    bool refusalHeard = false;
    std::vector<TRect> damaged;
};

class RecordingBackend : public Backend {
public:
    std::unique_ptr<ControlPort> CreatePort(TControl& control) override;
    void ShowErrorBox(const std::string& title, const std::string& text) override;
    int Run(int& argc, char** argv, const FormFactory& createForm) override;
    void Terminate() override { ++terminations; }

    // The port made last for the control of that name.
    RecordedPort& Port(const std::string& name) { return *ports.at(name); }

    std::map<std::string, RecordedPort*> ports;
    std::vector<std::string> createdInOrder;
    std::vector<std::pair<std::string, std::string>> errorBoxes;
    int terminations = 0;
    int runs = 0;
};

RecordingBackend& Recording();
