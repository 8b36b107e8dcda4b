#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace augensumme {

// The read position in one drawing command string. Blanks and tabs are skipped everywhere,
// and lower-case letters are read as upper case. A bad command stops the reading for good
// (Refuse): the string's commands end there, with error 5.
class DrawCommandReader {
 public:
  static constexpr int kEnd = -1;

  explicit DrawCommandReader(std::string_view text) : text_(text) {}

  // The next character that is not a blank or a tab, or kEnd.
  int Fetch() {
    while (position_ < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[position_++]);
      if (c == ' ' || c == '\t') continue;
      return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
    }
    return kEnd;
  }

  // Makes the next Fetch return the character the last one returned.
  void PutBack() { --position_; }

  // Ends the reading at a bad command; every later Fetch finds the end.
  void Refuse() {
    refused_ = true;
    position_ = text_.size();
  }
  bool refused() const { return refused_; }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
  bool refused_ = false;
};

inline bool IsCommandLetter(int c) {
  return c >= 'A' && c <= 'Z';
}

// number -> {'+' | '-'} (digits [';'] | nothing). Starts at `first`, already fetched; a
// number without digits counts 0. Refuses a sign at the end of the text, the "=" variable
// form, and a fifth digit that more text follows.
std::int16_t ReadNumber(DrawCommandReader& reader, int first);

// A number after a command letter that may go without one: at the end of the text or before
// the next letter there is none.
std::optional<std::int16_t> ReadOptionalNumber(DrawCommandReader& reader);

// A number that must follow: the end of the text refuses.
std::int16_t ReadRequiredNumber(DrawCommandReader& reader);

// The "," between two numbers: anything else refuses.
void ExpectComma(DrawCommandReader& reader);

}  // namespace augensumme
