// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/program_options.h"

#include <cstddef>

#include "app/command_line.h"

namespace augensumme {

// Parses the window program's arguments in one pass from left to right and builds the texts that
// --help and --version print. The first bad argument ends the pass: the caller gets nothing but a
// one-line reason in error, and the options gathered up to then are dropped. SplitLongOption
// serves only to recognise --throws with a joined value; the other options are compared as whole
// arguments, so "--fullscreen=1" ends up as an unknown option.
std::optional<ProgramOptions> ParseProgramArguments(const std::vector<std::string>& arguments,
                                                    std::string& error) {
  ProgramOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const LongOption long_option = SplitLongOption(argument);
    if (long_option.name == "--throws") {
      if (long_option.value) {
        options.throws_path = std::string(*long_option.value);
      } else if (i + 1 < arguments.size()) {
        // Stepping i here uses up the next argument, so the loop does not read it as an option:
        // "--throws --help" names a file called "--help".
        options.throws_path = arguments[++i];
      } else {
        error = "--throws needs a file (try augensumme --help)";
        return std::nullopt;
      }
      // Covers both forms, "--throws=" and an empty next argument. Each branch that gets here has
      // set throws_path, so it can be dereferenced.
      if (options.throws_path->empty()) {
        error = "--throws needs a file, not an empty name (try augensumme --help)";
        return std::nullopt;
      }
    } else if (argument == "--help" || argument == "-h") {
      options.action = ProgramOptions::Action::kHelp;
    } else if (argument == "--version") {
      // Help wins over version in either order: --help overwrites the action, while --version
      // replaces only kRun. The loop goes on after both, so a bad argument later on still fails.
      if (options.action == ProgramOptions::Action::kRun) {
        options.action = ProgramOptions::Action::kVersion;
      }
    } else if (argument == "--fullscreen") {
      options.fullscreen = true;
    } else if (argument == "--fair-dice") {
      options.fair_dice = true;
    } else if (argument == "--window-console") {
      options.window_console = true;
    } else {
      // A lone "-" counts as an option here, since only the first character is tested.
      error = (argument.starts_with("-") ? "unknown option " : "unexpected argument ") +
              ShownArgument(argument) + " (try augensumme --help)";
      return std::nullopt;
    }
  }
  return options;
}

// The text is built in two parts so that the sentence about this machine's folder can stand right
// after the general rule for pictures. Without a folder that sentence is left out and the rest
// stays the same.
std::string ProgramHelpText(const std::optional<std::string>& pictures_folder) {
  std::string text =
      "usage: augensumme [--fullscreen] [--fair-dice] [--throws FILE] [--window-console]\n"
      "       augensumme --help | --version\n"
      "\n"
      "Two dice are thrown again and again; each throw's values and sum appear in large\n"
      "lettering, and a histogram of the sums 2 to 12 grows.\n"
      "\n"
      "Options:\n"
      "  --fullscreen  start in fullscreen\n"
      "  --fair-dice   throw with the system's random generator instead of the program's\n"
      "                own dice, which come from its clock and are not sound when thrown\n"
      "                fast; the throws then never wait for the clock\n"
      "  --throws FILE write every throw to FILE as it comes, as the web page's CSV\n"
      "                (Sitzung;Wurf;Würfel 1;Würfel 2;Summe;Zufall), Zufall naming the\n"
      "                dice: Uhr (the program's own) or Zufallsgenerator; a file of that\n"
      "                CSV gets the new sessions after its own, any other is refused;\n"
      "                - is standard output\n"
      "  --window-console\n"
      "                text and keys in the window even when standard input or output\n"
      "                is a file or a pipe (the desktop's menu starts it this way)\n"
      "  --help        show this help and exit\n"
      "  --version     show the version and exit\n"
      "\n"
      "Keys:\n"
      "  1, 2, 3       at the title: mit Pausen, ohne Pausen, automatisch\n"
      "  any key       on the board: throw once\n"
      "  Esc           on the board: leave it for \"Nochmals?\"\n"
      "  j, n          at \"Nochmals?\": start again, or end the program\n"
      "  Alt+Enter     fullscreen on or off\n"
      "  PrtSc         save the picture as a PNG (so does a right click on it)\n"
      "\n"
      "Pictures go to the pictures folder (xdg-user-dir PICTURES; else ~/Pictures if it\n"
      "exists; else the home folder) as augensumme-YYYY-MM-DD-HHMMSS.png.\n";
  if (pictures_folder) text += "Here that is " + ShownArgument(*pictures_folder) + ".\n";
  text +=
      "\n"
      "Exit status: 0 at the end of the game; 1 when output could not be written (the\n"
      "throws file, redirected standard output); 2 for a bad argument or a refused\n"
      "throws file.\n";
  return text;
}

std::string ProgramVersionText() {
  // Starting from a std::string makes each + a string join; two plain literals cannot be added.
  return std::string("augensumme ") + AUGENSUMME_VERSION + "\n";
}

}  // namespace augensumme
