#pragma once

#include <string>

// The program's texts are UTF-8; the window system's are UTF-16.
std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
