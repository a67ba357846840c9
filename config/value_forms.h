#pragma once

#include "config/config_packet.h"

#include <optional>
#include <string_view>

namespace quorvane {

// The ranges of the values a settings file and a work sheet hold.
constexpr int kScreenOffMax = 255;
constexpr int kPrefixMin = 8;
constexpr int kPrefixMax = 30;

enum class WholeNumberProblem { None, NotWhole, OutOfRange };

// Reads a whole number written with decimal digits only, with an optional leading '-': no sign
// '+', fraction, exponent or space. Ten digits and more lie beyond every range read here and are
// refused before any arithmetic. out is set only when the number is taken.
WholeNumberProblem readWholeNumber(std::string_view text, int min, int max, int& out);

// "static" or "dhcp", as settings files and work sheets write the address mode.
std::optional<AddressMode> parseAddressModeName(std::string_view text);

} // namespace quorvane
