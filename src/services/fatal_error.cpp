// SPDX-License-Identifier: GPL-2.0-or-later
#include "services/fatal_error.h"

#include <array>
#include <cstdio>
#include <string>

#include "host/cp437_text.h"
#include "host/program_end.h"
#include "services/console_screen.h"
#include "services/console_text.h"
#include "services/machine.h"

namespace augensumme {
namespace {

constexpr std::string_view kModuleName = "AUGENSUM";
constexpr auto kKeyPrompt = Cp437("Beliebige Taste zum Fortsetzen drücken");
// The run-time errors the services raise, with their messages.
constexpr auto kIllegalCallText = Cp437("Unzulässiger Funktionsaufruf");
constexpr auto kOverflowText = Cp437("Überlauf");
constexpr auto kTypeMismatchText = Cp437("Unverträgliche Datentypen");
constexpr auto kUnknownErrorText = Cp437("Fehler kann nicht ausgegeben werden");
struct ErrorMessageEntry {
  std::uint16_t code;
  std::string_view message;
};
constexpr std::array<ErrorMessageEntry, 3> kErrorMessages = {{
    {kErrorIllegalCall, kIllegalCallText},
    {kErrorOverflow, kOverflowText},
    {kErrorTypeMismatch, kTypeMismatchText},
}};
// Colour of the report on the graphics screen.
constexpr std::int16_t kReportColour = 15;

// A fixed address for each raising call: the segment from the source file's name, the offset
// its line. Only the name counts, not the folder it was compiled in, so every build of the same
// source reports the same address.
std::string CallAddress(const char* file, unsigned line) {
  const char* name = file;
  for (const char* p = file; *p != '\0'; ++p) {
    if (*p == '/' || *p == '\\') name = p + 1;
  }
  std::uint32_t hash = 2166136261U;
  for (const char* p = name; *p != '\0'; ++p) {
    hash = (hash ^ static_cast<unsigned char>(*p)) * 16777619U;
  }
  char text[10];
  std::snprintf(text, sizeof text, "%04X:%04X",
                static_cast<unsigned>((hash ^ (hash >> 16)) & 0xFFFF),
                static_cast<unsigned>(line & 0xFFFF));
  return text;
}

// Where the report goes: redirected output, the picture, or the start-up text screen.
class ReportWriter {
 public:
  explicit ReportWriter(Machine& m) : m_(m) {}

  bool on_picture() const { return IsGraphicsMode(m_) && !m_.host.IsOutputRedirected(); }

  void Write(std::string_view text) {
    log_.append(text);
    if (IsGraphicsMode(m_) || m_.host.IsOutputRedirected()) {
      PrintText(m_, text);
    } else {
      m_.host.WriteTerminal(text);
    }
  }

  void EndLine() {
    log_.append("\r\n");
    if (IsGraphicsMode(m_) || m_.host.IsOutputRedirected()) {
      LineEnd(m_);
    } else {
      m_.host.WriteTerminal("\r\n");
    }
  }

  const std::string& log() const { return log_; }
  // A run's frames may be dropped at its end rather than unwound (the page's build): the
  // report keeps no memory past it.
  void ReleaseLog() { std::string().swap(log_); }

 private:
  Machine& m_;
  std::string log_;
};

void WaitForAnyKey(Machine& m) {
  if (!IsGraphicsMode(m)) {
    m.host.WaitTerminalKey();
    return;
  }
  while (!m.host.TakeKey()) {
  }
}

// The steps both ends share: the key prompt after an error, then the display given back.
[[noreturn]] void FinalSteps(Machine& m, std::uint16_t code, ReportWriter* report) {
  if (code != 0 && report != nullptr && !m.host.IsInputRedirected() &&
      !m.host.IsOutputRedirected()) {
    report->EndLine();
    report->Write(kKeyPrompt);
    m.host.ShortPause();
    m.host.DiscardKeys();
    WaitForAnyKey(m);
    report->EndLine();
  }
  const bool was_on_picture = report != nullptr && report->on_picture();
  m.host.ClosePicture();
  m.console.graphics_mode = false;
  if (was_on_picture) m.host.WriteErrorLog(report->log());
  if (report != nullptr) report->ReleaseLog();
  EndRun(ProgramEnd{
      report == nullptr ? ProgramEnd::Reason::kEndProgram : ProgramEnd::Reason::kFatalError, code});
}

}  // namespace

std::string_view ErrorMessage(std::uint16_t code) {
  for (const auto& [known, message] : kErrorMessages) {
    if (known == code) return message;
  }
  return kUnknownErrorText;
}

void EndProgram(Machine& m) {
  FinalSteps(m, 0, nullptr);
}

void ReportFatalError(Machine& m, std::uint16_t code, const char* file, unsigned line) {
  ReportWriter report(m);
  if (report.on_picture()) {
    m.console.ForegroundColour = static_cast<std::uint8_t>(kReportColour);
  }
  report.EndLine();
  report.Write(ErrorMessage(code));
  report.Write(" in ");
  report.Write("Modul ");
  report.Write(kModuleName);
  report.Write(" an Adresse ");
  report.Write(CallAddress(file, line));
  report.EndLine();
  FinalSteps(m, code, &report);
}

}  // namespace augensumme
