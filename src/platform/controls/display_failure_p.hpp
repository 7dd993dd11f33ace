// Private to the platform's controls: not part of its interface.
#pragma once

// Why no window could be opened, in one line, from what Qt reported while it tried its platform
// plugins one after the other: each plugin it tried, the display that plugin connects to, and
// Qt's own reason for giving it up. This header is free of Qt.

#include <functional>
#include <string>
#include <vector>

namespace zahlwerk {

// `messages` are Qt's messages in the order they came; `environment` reads a variable, null when
// it is not set.
std::string DisplayFailure(const std::vector<std::string>& messages,
                           const std::function<const char*(const char*)>& environment);

}  // namespace zahlwerk
