// What may be handed to a browser as a web address, and how an address appears in a log line.
#pragma once

#include <string>

namespace kampus {

// True for an http:// or https:// address without blanks or control characters.
bool isWebAddress(const std::string& address);

// The first 200 bytes with control characters replaced, so a logged address cannot forge lines.
std::string printableAddress(const std::string& text);

}  // namespace kampus
