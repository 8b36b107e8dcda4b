// SPDX-License-Identifier: GPL-2.0-or-later
#include "services/draw_commands/program_cache.h"

#include "services/draw_commands/parse.h"

namespace augensumme {
namespace {

void Compile(std::string_view text, CompiledCommands& compiled, bool stamped) {
  CompileDrawCommands(text, compiled.program);
  compiled.uses_start_colour = DrawsBeforeSettingColour(compiled.program);
  compiled.stamped = stamped;
  compiled.drawn_before = false;
  // unkept_ is reused, so the stamps of an earlier long string must go before StampFor can return
  // one of them for this program.
  compiled.stamps.clear();
}

}  // namespace

CompiledCommands& DrawProgramCache::ProgramOf(std::string_view text) {
  for (const Recent& r : recent_) {
    if (r.text != nullptr && *r.text == text) return *r.compiled;
  }
  if (const auto found = kept_.find(text); found != kept_.end()) {
    return Remember(found->first, found->second);
  }
  if (text.size() > kMaxKeptLength) {
    // Drawn once, a long string costs less carried out than made into a stamp.
    Compile(text, unkept_, false);
    return unkept_;
  }
  if (kept_.size() >= kMaxKeptPrograms) {
    // A full table is emptied as a whole. recent_ points to strings and programs inside it and
    // must be emptied with it.
    kept_.clear();
    recent_ = {};
  }
  const auto [entry, inserted] = kept_.try_emplace(std::string(text));
  Compile(text, entry->second, true);
  return Remember(entry->first, entry->second);
}

CompiledCommands& DrawProgramCache::Remember(const std::string& text, CompiledCommands& compiled) {
  // An unordered_map leaves its elements in place when it rehashes, so these pointers hold until
  // kept_ is cleared. The slots are filled in turn, the oldest entry giving way.
  recent_[next_recent_] = Recent{&text, &compiled};
  next_recent_ = (next_recent_ + 1) % recent_.size();
  return compiled;
}

}  // namespace augensumme
