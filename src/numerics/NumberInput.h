#pragma once

#include <optional>
#include <string_view>

// Reads a typed number: blanks, optional sign, digits with at most one decimal
// separator, optional exponent ("E"/"e", optional sign, digits), blanks.
// Returns no value where the text is not such a number or is out of range.
std::optional<long double> TryStrToFloat(std::string_view text, char separator);

// As TryStrToFloat, but a text that does not convert raises EConvertError
// "'<text>' ist kein gültiger Gleitkommawert".
long double StrToFloat(std::string_view text, char separator);
