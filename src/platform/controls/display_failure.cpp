#include <string_view>

#include "display_failure_p.hpp"
#include "platform/translation/translation.hpp"

namespace zahlwerk {

namespace {

// Qt ends the attempt with each plugin with one of these, naming the plugin in quotes.
constexpr std::string_view NotLoaded = "Could not load the Qt platform plugin \"";
constexpr std::string_view NotFound = "Could not find the Qt platform plugin \"";

std::string PluginNamed(const std::string& message) {
  for (std::string_view opening : {NotLoaded, NotFound}) {
    if (!message.starts_with(opening)) continue;
    const std::size_t end = message.find('"', opening.size());
    if (end != std::string::npos) return message.substr(opening.size(), end - opening.size());
  }
  return {};
}

// The variable naming the display a plugin connects to, or null for plugins without one.
const char* DisplayVariable(const std::string& plugin) {
  if (plugin.starts_with("wayland")) return "WAYLAND_DISPLAY";
  if (plugin == "xcb") return "DISPLAY";
  return nullptr;
}

// Qt's message with its line breaks as spaces and without its closing full stop.
std::string OneLine(const std::string& message) {
  std::string text;
  for (char character : message) {
    if (character != '\n')
      text += character;
    else if (!text.empty() && text.back() != ' ')
      text += ' ';
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.pop_back();
  return text;
}

std::string Attempt(const std::string& plugin, const std::vector<std::string>& reasons,
                    const std::function<const char*(const char*)>& environment) {
  std::string text = plugin;
  if (const char* variable = DisplayVariable(plugin)) {
    const char* value = environment(variable);
    text += " (" +
            (value != nullptr ? std::string(variable) + "=" + value
                              : FillIn(Translate("TApplication", "%1 not set"), {variable})) +
            ")";
  }
  text += ": ";
  for (std::size_t index = 0; index < reasons.size(); ++index)
    text += (index == 0 ? "" : ", ") + OneLine(reasons[index]);
  return text;
}

}  // namespace

std::string DisplayFailure(const std::vector<std::string>& messages,
                           const std::function<const char*(const char*)>& environment) {
  std::vector<std::string> attempts;
  std::vector<std::string> reasons;
  for (const std::string& message : messages) {
    const std::string plugin = PluginNamed(message);
    if (plugin.empty()) {
      reasons.push_back(message);
      continue;
    }
    // A plugin that was found but failed has told why before; one not found is its own reason.
    if (reasons.empty() || message.starts_with(NotFound)) reasons = {message};
    attempts.push_back(Attempt(plugin, reasons, environment));
    reasons.clear();
  }
  std::string line;
  if (attempts.empty()) {
    for (std::size_t index = 0; index < reasons.size(); ++index)
      line += (index == 0 ? "" : "; ") + OneLine(reasons[index]);
    if (reasons.empty()) line = Translate("TApplication", "Qt found no platform plugin");
  } else {
    for (std::size_t index = 0; index < attempts.size(); ++index)
      line += (index == 0 ? "" : "; ") + attempts[index];
    line = FillIn(Translate("TApplication", "tried %1"), {line});
  }
  return FillIn(Translate("TApplication", "cannot open a window: %1"), {line});
}

}  // namespace zahlwerk
