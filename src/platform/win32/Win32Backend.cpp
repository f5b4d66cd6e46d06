#include "Win32Api.h"

#include <commctrl.h>

#include "Accessibility.h"
#include "Backend.h"
#include "PortFactory.h"
#include "SystemSettings.h"
#include "TFont.h"
#include "WideText.h"
#include "Win32Controls.h"

namespace {

class Win32Backend : public Backend {
public:
    std::unique_ptr<ControlPort> CreatePort(TControl& control) override
    {
        return MakePort<Win32FormPort, Win32PanelPort, Win32GroupBoxPort, Win32LabelPort, Win32EditPort,
                        Win32ButtonPort, Win32PaintBoxPort>(control);
    }

    // Owned by the window, so that it is modal to it. Once it closes, the
    // window is active again with the focus where it was: Windows leaves
    // both to the window, and Wine may activate nothing at all.
    void ShowErrorBox(const std::string& title, const std::string& text) override
    {
        const HWND window = FormWindow();
        HWND focus = GetFocus();
        if (!window || !focus || !IsChild(window, focus)) focus = nullptr;
        MessageBoxW(window, Wide(text).c_str(), Wide(title).c_str(), MB_OK | MB_ICONERROR);
        if (!window || !IsWindowVisible(window)) return;
        if (GetActiveWindow() != window) SetActiveWindow(window);
        if (focus && IsWindow(focus) && GetFocus() != focus) SetFocus(focus);
    }

    int Run(int&, char**, const FormFactory& createForm) override
    {
        // The controls of the manifest's common-controls library.
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
        // The plot is drawn at 96 pixels per inch and shown scaled by a
        // whole number; the controls' fonts scale with it.
        SetScreenPixelsPerInch(96);
        ReadDecimalSeparator();
        ReadHighContrast();

        form_ = createForm();
        form_->Show();
        MSG message;
        while (!terminated_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (IsTabKey(message)) {
                if (auto* port = dynamic_cast<Win32FormPort*>(form_->Port()))
                    port->Tab((GetKeyState(VK_SHIFT) & 0x8000) != 0);
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        form_.reset();
        ReleaseAccessibility();
        ReleaseBrushesAndFonts();
        return 0;
    }

    // Immediately: nothing more of the queue is handled.
    void Terminate() override
    {
        terminated_ = true;
        PostQuitMessage(0);
    }

private:
    HWND FormWindow() const
    {
        const auto* port = form_ ? dynamic_cast<const Win32Port*>(form_->Port()) : nullptr;
        return port ? port->Handle() : nullptr;
    }

    // Tab or Shift+Tab (not with Ctrl or Alt) in the window.
    bool IsTabKey(const MSG& message) const
    {
        if (message.message != WM_KEYDOWN || message.wParam != VK_TAB) return false;
        if ((GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000)) return false;
        const HWND window = FormWindow();
        return window && (message.hwnd == window || IsChild(window, message.hwnd));
    }

    std::unique_ptr<TForm> form_;
    bool terminated_ = false;
};

}  // namespace

Backend& TheBackend()
{
    static Win32Backend backend;
    return backend;
}
