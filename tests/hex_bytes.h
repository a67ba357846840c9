#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// "82 00x20 55" is 0x82, twenty 0x00, 0x55: hex bytes, each optionally repeated with xN (decimal).
inline std::vector<std::uint8_t> hexBytes(const std::string& text)
{
    std::vector<std::uint8_t> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        const auto x = word.find('x');
        const int count = x == std::string::npos ? 1 : std::stoi(word.substr(x + 1));
        out.insert(out.end(), static_cast<std::size_t>(count),
                   static_cast<std::uint8_t>(std::stoul(word.substr(0, x), nullptr, 16)));
    }
    return out;
}
