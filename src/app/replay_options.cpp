// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/replay_options.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/command_line.h"
#include "host/cp437.h"
#include "host/seeded_dice.h"

namespace augensumme {
namespace {

// Turns the replay tool's command line and key script into a ReplayCommand. ParseReplayArguments
// looks each option up in kOptions, fetches its value and passes it to the parser for its kind; a
// key script comes from the argument itself or through the caller's read_script, and
// ParseKeyScript makes key events of it. The parsers return an empty optional on failure, and the
// small number parsers leave the wording of the error to their callers. The first failure ends the
// whole parse.
std::optional<unsigned> ParseHexByte(std::string_view text) {
  if (text.size() != 2) return std::nullopt;
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + 2, value, 16);
  if (ec != std::errc{} || end != text.data() + 2) return std::nullopt;
  return value;
}

// The whole text must be digits: from_chars stops at the first other character, and end then falls
// short of the text's end. A number too large for unsigned fails through ec, before max is
// compared. With max 59, "07" gives 7 and "60" gives nothing.
std::optional<unsigned> ParseDecimal(std::string_view text, unsigned max) {
  if (text.empty()) return std::nullopt;
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  if (ec != std::errc{} || end != text.data() + text.size() || value > max) return std::nullopt;
  return value;
}

// Offsets count from 0 inside the parsers but from 1 in messages: index 0 reads "at byte 1".
std::string AtByte(std::size_t index) {
  return " at byte " + std::to_string(index + 1);
}

// The width is a minimum, filled with zeros: Hex(0xA, 2) gives "0A", while Hex(0x1F600, 4) keeps
// all five digits.
std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

// The key a plain (unescaped) character of the script stands for.
std::optional<KeyEvent> PlainKey(char32_t c, std::size_t at, std::string& error) {
  // Must come before the test for control characters, which would otherwise turn 0 into a
  // character key with code 0.
  if (c == 0) {
    error = "keys: a key with character code 0" + AtByte(at) + "; use \\kNN for a key without one";
    return std::nullopt;
  }
  // Control characters keep their own code and skip the code page lookup. A line feed in a script
  // is therefore a key with code 10, also the one at the end of a script file.
  if (c < 0x20) return KeyEvent::Character(static_cast<std::uint8_t>(c));
  if (const auto byte = UnicodeToCp437(c)) return KeyEvent::Character(*byte);
  error = "keys: U+" + Hex(static_cast<unsigned>(c), 4) + AtByte(at) + " has no code page 437 byte";
  return std::nullopt;
}

// Closes what fopen opened but leaves standard input open, because the reader only borrows it.
struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f != nullptr && f != stdin) std::fclose(f);
  }
};

constexpr const char* kTryHelp = " (try --help)";

// The longest key script: far more keys than a session needs, far less memory than a
// machine has.
constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;

enum class Takes { kNothing, kValue };

struct KnownOption {
  std::string_view name;
  Takes takes;
};

// Each name the tool accepts. An option that takes a value also needs its own branch in
// ParseReplayArguments: without one it falls into the last branch, is treated as a path and lands
// in frames_dir.
constexpr KnownOption kOptions[] = {
    {"--help", Takes::kNothing},  {"-h", Takes::kNothing},        {"--version", Takes::kNothing},
    {"--keys", Takes::kValue},    {"--keys-file", Takes::kValue}, {"--clock", Takes::kValue},
    {"--tick-ms", Takes::kValue}, {"--png", Takes::kValue},       {"--raw", Takes::kValue},
    {"--throws", Takes::kValue},  {"--frames", Takes::kValue},    {"--fair-dice", Takes::kValue},
};

// The result points into the constant table, so it stays valid; null means the name is unknown.
const KnownOption* FindOption(std::string_view name) {
  for (const KnownOption& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

}  // namespace

// At the top of each round i stands on the first byte of a character or an escape, and each branch
// moves it past just what it used. The script 1\e\k3B gives the character 1, character code 27 and
// scan code 0x3B. An empty script is valid and gives no keys.
std::optional<std::vector<KeyEvent>> ParseKeyScript(std::string_view script, std::string& error) {
  std::vector<KeyEvent> keys;
  std::size_t i = 0;
  while (i < script.size()) {
    if (script[i] != '\\') {
      const auto decoded = DecodeUtf8(script, i);
      if (!decoded) {
        error = "keys: byte 0x" + Hex(static_cast<std::uint8_t>(script[i]), 2) + AtByte(i) +
                " is not UTF-8";
        return std::nullopt;
      }
      const auto key = PlainKey(decoded->character, i, error);
      if (!key) return std::nullopt;
      keys.push_back(*key);
      i += decoded->length;
      continue;
    }
    // From here on script[i + 1] exists, and i + 2 is at most the script's size.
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
      // substr shortens its result at the end of the script, so a cut-off escape such as \x4
      // yields one digit, which ParseHexByte refuses for its length.
      const auto value = ParseHexByte(script.substr(i + 2, 2));
      if (!value) {
        error = std::string("keys: \\") + kind + " needs two hexadecimal digits" + AtByte(i);
        return std::nullopt;
      }
      // Only \x00 is refused; \k00 passes as scan code 0.
      if (kind == 'x' && *value == 0) {
        error = "keys: \\x00" + AtByte(i) + " is no key; use \\kNN for a key without a character";
        return std::nullopt;
      }
      keys.push_back(kind == 'x' ? KeyEvent::Character(static_cast<std::uint8_t>(*value))
                                 : KeyEvent::Scan(static_cast<std::uint8_t>(*value)));
      // Backslash, letter and two digits.
      i += 4;
      continue;
    }
    error =
        "keys: unknown escape \\" + ShownArgument(std::string_view(&script[i + 1], 1)) + AtByte(i);
    return std::nullopt;
  }
  return keys;
}

// Gives milliseconds since midnight, from HH:MM:SS with or without .cc. For 12:00:00.50 that is
// 43200 seconds times 1000 plus 50 times 10, so 43200500. The largest value, 23:59:59.99, is
// 86399990 and fits easily in 32 bits.
std::optional<std::uint32_t> ParseClock(std::string_view text) {
  // The length check comes first because the fixed positions below rely on it.
  if (text.size() != 8 && text.size() != 11) return std::nullopt;
  if (text[2] != ':' || text[5] != ':' || (text.size() == 11 && text[8] != '.')) {
    return std::nullopt;
  }
  const auto hours = ParseDecimal(text.substr(0, 2), 23);
  const auto minutes = ParseDecimal(text.substr(3, 2), 59);
  const auto seconds = ParseDecimal(text.substr(6, 2), 59);
  // Without hundredths this is an optional holding 0, not an empty one, so the test below, which
  // asks for presence and not for value, lets it through.
  const auto hundredths = text.size() == 11 ? ParseDecimal(text.substr(9, 2), 99) : 0U;
  if (!hours || !minutes || !seconds || !hundredths) return std::nullopt;
  for (char c : text) {
    if (c == '+' || c == '-' || c == ' ') return std::nullopt;
  }
  return ((*hours * 60 + *minutes) * 60 + *seconds) * 1000 + *hundredths * 10;
}

// Returns the bytes as they are, a final line break included; what they mean is left to
// ParseKeyScript. The name "-" selects standard input.
std::optional<std::string> ReadScriptFile(const std::string& file, std::string& error) {
  const bool standard_input = file == "-";
  std::unique_ptr<std::FILE, FileCloser> in(standard_input ? stdin
                                                           : std::fopen(file.c_str(), "rb"));
  const std::string shown = standard_input ? "standard input" : ShownArgument(file);
  if (!in) {
    error = "--keys-file " + shown + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, in.get());
    // Checked as it comes, so that an endless source (a device, a pipe) ends the reading.
    if (const void* nul = std::memchr(buffer, 0, got); nul != nullptr) {
      // The bytes kept from earlier blocks plus the place in this block give the position in the
      // whole script.
      const auto at =
          text.size() + static_cast<std::size_t>(static_cast<const char*>(nul) - buffer);
      error = "--keys-file " + shown + ": a NUL byte" + AtByte(at) +
              " is no key; use \\kNN for a key without a character";
      return std::nullopt;
    }
    // Comparing with the room left avoids a sum that could overflow, and text never grows past the
    // limit, so the subtraction cannot wrap. A script of exactly the limit is accepted.
    if (got > kMaxScriptBytes - text.size()) {
      error = "--keys-file " + shown + ": longer than " + std::to_string(kMaxScriptBytes) +
              " bytes (16 MB), the most a key script may hold";
      return std::nullopt;
    }
    text.append(buffer, got);
    // A short block means the end of the input or a read error. The ferror test after the loop
    // tells them apart, so that half a script is not taken for a whole one.
    if (got < sizeof buffer) break;
  }
  if (std::ferror(in.get())) {
    error = "--keys-file " + shown + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return text;
}

// Values are checked as they are met, so the leftmost mistake is the one reported, and a script
// file is read even when --help stands elsewhere on the line. A repeated option replaces its
// earlier value, except for the keys, which may be given only once.
std::optional<ReplayCommand> ParseReplayArguments(const std::vector<std::string>& arguments,
                                                  std::string& error,
                                                  const ScriptReader& read_script) {
  ReplayCommand command;
  ReplayOptions& options = command.options;
  std::optional<std::string> keys_from;  // the option that gave the keys
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const LongOption option = SplitLongOption(arguments[i]);
    const std::string name(option.name);
    const KnownOption* known = FindOption(name);
    if (known == nullptr) {
      error = (name.starts_with("-") ? "unknown option " : "unexpected argument ") +
              ShownArgument(name) + kTryHelp;
      return std::nullopt;
    }
    if (known->takes == Takes::kNothing) {
      if (option.value) {
        error = name + " takes no value";
        return std::nullopt;
      }
      // As in the window program, help wins over version whichever comes first.
      if (name == "--version") {
        if (command.action == ReplayCommand::Action::kRun) {
          command.action = ReplayCommand::Action::kVersion;
        }
      } else {
        command.action = ReplayCommand::Action::kHelp;
      }
      continue;
    }
    if (!option.value && i + 1 >= arguments.size()) {
      error = name + " needs a value" + kTryHelp;
      return std::nullopt;
    }
    // The next argument is used up only when no value is joined with "=". It is taken whatever it
    // looks like, so "--keys -h" types a minus and an h.
    const std::string value(option.value ? *option.value : std::string_view(arguments[++i]));
    if (name == "--keys" || name == "--keys-file") {
      if (keys_from) {
        error = name + ": the keys are given already, by " + *keys_from;
        return std::nullopt;
      }
      keys_from = name;
      // For --keys the value is the script itself, and it may be empty. For --keys-file the value
      // is a file name, which read_script replaces with the contents, or with nothing on failure.
      std::optional<std::string> script = value;
      if (name == "--keys-file") script = read_script(value, error);
      if (!script) return std::nullopt;
      auto keys = ParseKeyScript(*script, error);
      if (!keys) return std::nullopt;
      options.keys = std::move(*keys);
    } else if (name == "--clock") {
      const auto ms = ParseClock(value);
      if (!ms) {
        error = "--clock wants HH:MM:SS.cc, not " + ShownArgument(value);
        return std::nullopt;
      }
      options.clock_start_ms = *ms;
    } else if (name == "--tick-ms") {
      // The limit is one day: 24 x 60 x 60 x 1000. Zero is accepted.
      const auto ms = ParseDecimal(value, 86'400'000);
      if (!ms) {
        error = "--tick-ms wants a whole number of milliseconds up to 86400000, not " +
                ShownArgument(value);
        return std::nullopt;
      }
      options.tick_ms = *ms;
    } else if (name == "--fair-dice") {
      std::uint64_t seed = 0;
      // Parsed here in 64 bits because ParseDecimal works in unsigned, which is too narrow for the
      // largest seeds. As there, the whole value must be digits.
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed, 10);
      if (value.empty() || ec != std::errc{} || end != value.data() + value.size() ||
          seed > SeededDice::kMaxSeed) {
        error = "--fair-dice wants a whole number up to " + std::to_string(SeededDice::kMaxSeed) +
                ", not " + ShownArgument(value);
        return std::nullopt;
      }
      options.fair_dice_seed = seed;
    } else {
      if (value.empty()) {
        error = name + " needs a path";
        return std::nullopt;
      }
      // The four path options share one check and one assignment through a reference to the chosen
      // field. The last case has no test of its own: whatever is not named above it is --frames.
      auto& slot = name == "--png"      ? options.png_path
                   : name == "--raw"    ? options.raw_path
                   : name == "--throws" ? options.throws_path
                                        : options.frames_dir;
      slot = value;
    }
  }
  // Checked only after the loop, so the keys may stand anywhere on the line and --help or
  // --version works without them.
  if (command.action == ReplayCommand::Action::kRun && !keys_from) {
    error = std::string("--keys SCRIPT or --keys-file FILE is required") + kTryHelp;
    return std::nullopt;
  }
  return command;
}

std::string ReplayHelpText(std::string_view tool) {
  // The name is a parameter because more than one tool prints this text. The indent puts the
  // further usage lines under the first option: "usage: " is 7 characters and the space after the
  // name 1, so a name of 17 gives 25 spaces.
  const std::string name(tool);
  const std::string indent(name.size() + 8, ' ');
  return "usage: " + name + " --keys SCRIPT | --keys-file FILE\n" + indent +
         "[--clock HH:MM:SS.cc] [--tick-ms N] [--fair-dice SEED]\n" + indent +
         "[--png FILE] [--raw FILE] [--throws FILE] [--frames DIR]\n"
         "       " +
         name +
         " --help | --version\n"
         "\n"
         "Runs augensumme without a window, from a key script and a virtual clock, and\n"
         "writes what the screen shows.\n"
         "\n"
         "Options (each value as the next argument or after \"=\"):\n"
         "  --keys SCRIPT        the keys typed: characters as themselves, \\e Esc, \\r Enter,\n"
         "                       \\\\ a backslash, \\xNN character code NN, \\kNN scan code NN\n"
         "  --keys-file FILE     the same script read from FILE (\"-\": standard input),\n"
         "                       at most 16 MB\n"
         "  --clock HH:MM:SS.cc  the first clock reading (default 12:00:00.00)\n"
         "  --tick-ms N          milliseconds between clock readings (default 10)\n"
         "  --fair-dice SEED     throw with a sound generator seeded with SEED (0 to 2^53 - 1)\n"
         "                       instead of the program's dice from its clock; the same SEED\n"
         "                       gives the same throws here and in the page's build\n"
         "  --png FILE           the last picture as a PNG\n"
         "  --raw FILE           the last picture as 640 x 480 colour indices, a byte each\n"
         "  --throws FILE        a line \"THROW DIE1 DIE2 SUM\" per throw\n"
         "  --frames DIR         a numbered PNG after every change, in DIR (made when missing;\n"
         "                       it must not hold frames already)\n"
         "  --help, --version    show this help or the version, and exit\n"
         "\n"
         "An output FILE \"-\" is standard output; a device, a FIFO or a pipe is written to\n"
         "as it is, a regular file replaced whole.\n"
         "\n"
         "Exit status: 0 done; 1 an output could not be written, or memory ran out;\n"
         "2 bad arguments; 3 a pause, or a throw's wait for the next clock reading, can\n"
         "never end on the given clock.\n";
}

std::string ReplayVersionText(std::string_view tool) {
  // The view is copied into a std::string first, since the joins need one on the left.
  return std::string(tool) + " " + AUGENSUMME_VERSION + "\n";
}

}  // namespace augensumme
