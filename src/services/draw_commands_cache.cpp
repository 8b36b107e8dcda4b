/*
 * Compiles drawing command strings and keeps the results, so that a repeated string is not parsed
 * again. A few recent strings are compared first, then the hash table is searched, and only then
 * is the text compiled. Overlong strings share one slot, which the next of them overwrites.
 */
#include "services/draw_commands_cache.h"

namespace augensumme {

const DrawProgram& DrawProgramCache::ProgramOf(std::string_view text) {
  for (const Recent& r : recent_) {
    if (r.text != nullptr && *r.text == text) return *r.program;
  }
  if (const auto found = kept_.find(text); found != kept_.end()) {
    return Remember(found->first, found->second);
  }
  if (text.size() > kMaxKeptLength) {
    CompileDrawCommands(text, unkept_);
    return unkept_;
  }
  if (kept_.size() >= kMaxKeptPrograms) {
    // recent_ points into kept_, so both are emptied together.
    kept_.clear();
    recent_ = {};
  }
  const auto [entry, inserted] = kept_.try_emplace(std::string(text));
  CompileDrawCommands(text, entry->second);
  return Remember(entry->first, entry->second);
}

const DrawProgram& DrawProgramCache::Remember(const std::string& text, const DrawProgram& program) {
  recent_[next_recent_] = Recent{&text, &program};
  next_recent_ = (next_recent_ + 1) % recent_.size();
  return program;
}

}  // namespace augensumme
