#include "services/draw_commands/program_cache.h"

#include "services/draw_commands/parse.h"

namespace augensumme {

CompiledCommands& DrawProgramCache::ProgramOf(std::string_view text) {
  for (const Recent& r : recent_) {
    if (r.text != nullptr && *r.text == text) return *r.compiled;
  }
  if (const auto found = kept_.find(text); found != kept_.end()) {
    return Remember(found->first, found->second);
  }
  if (text.size() > kMaxKeptLength) {
    CompileDrawCommands(text, unkept_.program);
    unkept_.stamps.clear();
    return unkept_;
  }
  if (kept_.size() >= kMaxKeptPrograms) {
    kept_.clear();
    recent_ = {};
  }
  const auto [entry, inserted] = kept_.try_emplace(std::string(text));
  CompileDrawCommands(text, entry->second.program);
  return Remember(entry->first, entry->second);
}

CompiledCommands& DrawProgramCache::Remember(const std::string& text, CompiledCommands& compiled) {
  recent_[next_recent_] = Recent{&text, &compiled};
  next_recent_ = (next_recent_ + 1) % recent_.size();
  return compiled;
}

}  // namespace augensumme
