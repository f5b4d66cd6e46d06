#pragma once

#include <string>

// The code points of a UTF-8 text; each byte that does not start a valid
// sequence becomes U+FFFD, so any byte string decodes.
std::u32string DecodeUtf8(const std::string& text);
