#pragma once

#include <optional>
#include <string_view>

#include "Extended.h"

// Reads a typed number: blanks, optional sign, digits with at most one decimal
// separator, optional exponent ("E"/"e", optional sign, digits), blanks.
// Returns no value where the text is not such a number or is out of range.
std::optional<Extended> TryStrToFloat(std::string_view text, char separator);

// As TryStrToFloat, but a text that does not convert raises EConvertError
// "'<text>' ist kein gültiger Gleitkommawert".
Extended StrToFloat(std::string_view text, char separator);
