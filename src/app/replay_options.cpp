#include "app/replay_options.h"

#include <charconv>

#include "platform/cp437.h"

namespace augensumme {
namespace {

std::optional<unsigned> ParseHexByte(std::string_view text) {
  if (text.size() != 2) return std::nullopt;
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + 2, value, 16);
  if (ec != std::errc{} || end != text.data() + 2) return std::nullopt;
  return value;
}

std::optional<unsigned> ParseDecimal(std::string_view text, unsigned max) {
  if (text.empty()) return std::nullopt;
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  if (ec != std::errc{} || end != text.data() + text.size() || value > max) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::vector<KeyEvent>> ParseKeyScript(std::string_view script, std::string& error) {
  std::vector<KeyEvent> keys;
  std::size_t i = 0;
  std::string plain;
  auto flush_plain = [&]() -> bool {
    if (plain.empty()) return true;
    const std::string bytes = Utf8ToCp437(plain);
    // Every character of the script must have a byte: count what came back.
    std::size_t characters = 0;
    for (char c : plain) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    if (bytes.size() != characters) {
      error = "keys: a character of \"" + plain + "\" has no code page 437 byte";
      return false;
    }
    for (char c : bytes) {
      if (c == '\0') {
        error = "keys: a key with character code 0";
        return false;
      }
      keys.push_back(KeyEvent::Character(static_cast<std::uint8_t>(c)));
    }
    plain.clear();
    return true;
  };
  while (i < script.size()) {
    if (script[i] != '\\') {
      plain.push_back(script[i++]);
      continue;
    }
    if (!flush_plain()) return std::nullopt;
    if (i + 1 >= script.size()) {
      error = "keys: the script ends in a lone backslash";
      return std::nullopt;
    }
    const char kind = script[i + 1];
    if (kind == 'e' || kind == 'r' || kind == '\\') {
      keys.push_back(KeyEvent::Character(kind == 'e' ? 27 : kind == 'r' ? 13 : '\\'));
      i += 2;
      continue;
    }
    if (kind == 'x' || kind == 'k') {
      const auto value = ParseHexByte(script.substr(i + 2, 2));
      if (!value) {
        error = std::string("keys: \\") + kind + " needs two hexadecimal digits";
        return std::nullopt;
      }
      if (kind == 'x' && *value == 0) {
        error = "keys: \\x00 is no key; use \\kNN for a key without a character";
        return std::nullopt;
      }
      keys.push_back(kind == 'x' ? KeyEvent::Character(static_cast<std::uint8_t>(*value))
                                 : KeyEvent::Scan(static_cast<std::uint8_t>(*value)));
      i += 4;
      continue;
    }
    error = std::string("keys: unknown escape \\") + kind;
    return std::nullopt;
  }
  if (!flush_plain()) return std::nullopt;
  return keys;
}

std::optional<std::uint32_t> ParseClock(std::string_view text) {
  if (text.size() != 8 && text.size() != 11) return std::nullopt;
  if (text[2] != ':' || text[5] != ':' || (text.size() == 11 && text[8] != '.')) {
    return std::nullopt;
  }
  const auto hours = ParseDecimal(text.substr(0, 2), 23);
  const auto minutes = ParseDecimal(text.substr(3, 2), 59);
  const auto seconds = ParseDecimal(text.substr(6, 2), 59);
  const auto hundredths = text.size() == 11 ? ParseDecimal(text.substr(9, 2), 99) : 0U;
  if (!hours || !minutes || !seconds || !hundredths) return std::nullopt;
  for (char c : text) {
    if (c == '+' || c == '-' || c == ' ') return std::nullopt;
  }
  return ((*hours * 60 + *minutes) * 60 + *seconds) * 1000 + *hundredths * 10;
}

std::optional<ReplayOptions> ParseReplayArguments(const std::vector<std::string>& arguments,
                                                  std::string& error) {
  ReplayOptions options;
  bool have_keys = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    if (i + 1 >= arguments.size()) {
      error = name.starts_with("--") ? name + " needs a value" : "unexpected argument " + name;
      return std::nullopt;
    }
    const std::string& value = arguments[++i];
    if (name == "--keys") {
      auto keys = ParseKeyScript(value, error);
      if (!keys) return std::nullopt;
      options.keys = std::move(*keys);
      have_keys = true;
    } else if (name == "--clock") {
      const auto ms = ParseClock(value);
      if (!ms) {
        error = "--clock wants HH:MM:SS.cc, not " + value;
        return std::nullopt;
      }
      options.clock_start_ms = *ms;
    } else if (name == "--tick-ms") {
      const auto ms = ParseDecimal(value, 86'400'000);
      if (!ms) {
        error = "--tick-ms wants a whole number of milliseconds up to 86400000, not " + value;
        return std::nullopt;
      }
      options.tick_ms = *ms;
    } else if (name == "--png" || name == "--raw" || name == "--throws" || name == "--frames") {
      if (value.empty()) {
        error = name + " needs a path";
        return std::nullopt;
      }
      auto& slot = name == "--png"      ? options.png_path
                   : name == "--raw"    ? options.raw_path
                   : name == "--throws" ? options.throws_path
                                        : options.frames_dir;
      slot = value;
    } else {
      error = "unknown option " + name;
      return std::nullopt;
    }
  }
  if (!have_keys) {
    error = "--keys SCRIPT is required";
    return std::nullopt;
  }
  return options;
}

}  // namespace augensumme
