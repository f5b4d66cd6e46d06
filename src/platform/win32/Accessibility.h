#pragma once

#include <string>

#include "Win32Api.h"

// What assistive technology reads of a window beyond what its class says,
// through oleacc's dynamic annotation, and the events that tell it of a change.
// The annotations are kept until a client first asks for a window's object
// (ClientAsksForObject, before the request's default handling), and only
// then is COM loaded and are they handed to oleacc.
void SetAccessibleName(HWND window, const std::string& name);
void SetAccessibleDescription(HWND window, const std::string& description);
// A role of the standard set (ROLE_SYSTEM_GRAPHIC, ...).
void SetAccessibleRole(HWND window, long role);
// UI Automation's IsDataValidForForm: false while a field's text is refused.
void SetAccessibleValid(HWND window, bool valid);
// A polite live region: its name is read out whenever it is announced,
// through UI Automation's notification where the system has it (once a
// client has asked for an object), else as the live region's change.
void MakeLiveRegion(HWND window);
void AnnounceLiveRegion(HWND window);
// A WM_GETOBJECT reached one of the program's windows.
void ClientAsksForObject();
// Lets a window without a port of its own see that request too.
void WatchForClients(HWND window);
// Takes every annotation off before the window goes.
void ClearAccessibleProperties(HWND window);
// Releases the annotation service at the end.
void ReleaseAccessibility();
