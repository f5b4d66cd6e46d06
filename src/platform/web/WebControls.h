#pragma once

#include <memory>
#include <vector>

#include "TButton.h"
#include "TEdit.h"
#include "TForm.h"
#include "TGroupBox.h"
#include "TLabel.h"
#include "TPaintBox.h"
#include "TPanel.h"
#include "PageArrangement.h"
#include "WebPort.h"

class WebFormPort : public WebPort {
public:
    explicit WebFormPort(TForm& form);
    void SetCaption(const std::string& caption) override;
    void SetBounds(const TRect& bounds) override;
    void Restyle() override;
    void Show() override;
    // Tab and Shift+Tab go round the form's tab stops, as in a window (in a
    // frame: out of it at the ends).
    void OnKeyDown(emscripten::val event) override;
    // The window at a whole number of device pixels per pixel, or the
    // arrangement the description gives where it does not fit so
    // (ArrangeForViewport), for the
    // page's viewport and device pixel ratio; again whenever the viewport
    // takes another size or zoom. Only places change: nothing is redrawn.
    void FitToDevicePixels();
    // A press on what takes no focus (the plot, a label, the panel).
    void PressedOutsideControls();
    // The focused field scrolled into sight (above an on-screen keyboard).
    void KeepFocusInSight();
    // A polite live region of the page.
    void Announce(const std::string& text) override;

private:
    // The live region, empty until the first announcement.
    void AddLiveRegion();
    // The viewport less the safe-area insets, in device pixels from the
    // page's corner, with its CSS size.
    struct Room {
        double ratio, cssWidth, cssHeight, left, top;
        int width, height;
    };
    Room RoomOnScreen();
    void ShowWindow(const Room& room, const PageArrangement& page);
    void ShowCompact(const Room& room, const PageArrangement& page, const TArrangement& arrangement, int margin);

    TForm& form_;
    TControl* arranged_ = nullptr;  // the control an arrangement shown grows
    double viewWidth_ = 0, viewHeight_ = 0;
    emscripten::val safeArea_ = emscripten::val::null();
    emscripten::val announcement_ = emscripten::val::null();
    TextNode announcementText_;
    std::string announced_;
    bool repeat_ = false;
};

class WebPanelPort : public WebPort {
public:
    explicit WebPanelPort(TPanel& panel);
    void Restyle() override;

private:
    TPanel& panel_;
};

class WebGroupBoxPort : public WebPort {
public:
    explicit WebGroupBoxPort(TGroupBox& box);
    void SetCaption(const std::string& caption) override;

private:
    emscripten::val caption_;
};

class WebLabelPort : public WebPort {
public:
    explicit WebLabelPort(TLabel& label);
    void SetBounds(const TRect& bounds) override;
};

class WebEditPort : public WebPort {
public:
    explicit WebEditPort(TEdit& edit);
    std::string Text() const override;
    void SetText(const std::string& text) override;
    void SetCaption(const std::string&) override {}
    void SetBounds(const TRect& bounds) override;
    void Restyle() override;
    // aria-invalid, with why as the field's error message.
    void SetRefused(const std::string& why) override;

private:
    void FitForTouch();
    TEdit& edit_;
    emscripten::val refused_ = emscripten::val::null();
    TextNode refusedText_;
};

class WebButtonPort : public WebPort {
public:
    explicit WebButtonPort(TButton& button);
    void OnClick() override;

private:
    TButton& button_;
};

// The plot: a canvas of the paint box's size, filled from the canvas's
// pixels where they changed, once a frame.
class WebPaintBoxPort : public WebPort {
public:
    explicit WebPaintBoxPort(TPaintBox& box);
    void Invalidate(const TRect& rect) override;
    void OnPointer(emscripten::val event) override;
    void Flush();

private:
    TPaintBox& box_;
    std::vector<uint8_t> rgba_;
    TRect dirty_;
    bool flushPending_ = false;
};
