// Placing a row of profile-file edits in one pass over the file.
#include "settings/ini_patch.h"

#include <string_view>

#include "settings/ini_line.h"

namespace qorv::settings {
namespace {

// The line the writer stores; keys are always written in upper case.
std::string entry_line(std::string_view key, std::string_view value) {
  std::string line = ascii_upper(key);
  line += '=';
  line += value;
  return line;
}

// Sets `key` in `lines`, replacing an earlier line of the same key.
void set_line(std::vector<std::pair<std::string, std::string>>& lines, const std::string& key, std::string line) {
  // A repeated key keeps its first position but takes the last value: A=1, B=2, a=3 leaves A=3,
  // then B=2.
  for (auto& [k, l] : lines) {
    if (same_name(k, key)) {
      l = std::move(line);
      return;
    }
  }
  lines.emplace_back(key, std::move(line));
}

}  // namespace

// Names match without regard to ASCII case, so edits for [Game] and [GAME] share one place. Adding
// a place can move the vector's elements, so a reference from an earlier call must not be used
// after a later one.
IniPatch::SectionPlace& IniPatch::section(const std::string& name) {
  for (SectionPlace& s : sections_)
    if (same_name(s.name, name)) return s;
  return sections_.emplace_back(SectionPlace{name, false, 0, {}, {}});
}

void IniPatch::place(const std::function<bool(std::string&)>& next_line) {
  for (const Edit& e : edits_) {
    SectionPlace& s = section(e.section);
    bool known = false;
    for (const KeyPlace& k : s.keys) known = known || same_name(k.key, e.key);
    if (!known) s.keys.push_back({e.key});
  }
  // The lines are parsed by the same bounded prefix the reader sees, so both agree on every line.
  SectionPlace* in = nullptr;
  std::string text;
  // Lines are numbered from 0, and write() counts the same way, so its copier must start at the
  // same file position as this pass.
  for (std::size_t i = 0; next_line(text); ++i) {
    const IniLine line = classify_line(std::string_view(text).substr(0, kLineCap));
    if (line.kind == LineKind::kSection) {
      in = nullptr;
      for (SectionPlace& s : sections_) {
        // Only the first section of a name counts.
        if (!s.found && same_name(s.name, line.name)) {
          // Once this is set, a later header of the same name matches nothing and leaves `in`
          // null, so the entries below it are passed over.
          s.found = true;
          s.insert_at = i + 1;
          in = &s;
          break;
        }
      }
    } else if (in != nullptr && line.kind == LineKind::kEntry) {
      in->insert_at = i + 1;
      for (KeyPlace& k : in->keys)
        if (k.line == SIZE_MAX && same_name(k.key, line.name)) k.line = i;
    }
  }
}

void IniPatch::apply() {
  for (const Edit& e : edits_) {
    SectionPlace& s = section(e.section);
    std::string line = entry_line(e.key, e.value);
    // Also the case when place() never ran, as for a new file: every edit then goes to
    // `appended_`.
    if (!s.found) {
      std::pair<std::string, Lines>* tail = nullptr;
      for (auto& a : appended_)
        if (same_name(a.first, e.section)) tail = &a;
      if (tail == nullptr) tail = &appended_.emplace_back(e.section, Lines{});
      set_line(tail->second, e.key, std::move(line));
      continue;
    }
    std::size_t at = SIZE_MAX;
    for (const KeyPlace& k : s.keys)
      if (same_name(k.key, e.key)) at = k.line;
    if (at != SIZE_MAX) {
      replaced_[at] = std::move(line);
    } else {
      set_line(s.added, e.key, std::move(line));
    }
  }
}

bool IniPatch::write(LineReader* copier, FileSink& sink) {
  apply();
  std::map<std::size_t, const Lines*> inserts;
  for (const SectionPlace& s : sections_)
    if (s.found && !s.added.empty()) inserts[s.insert_at] = &s.added;
  for (std::size_t i = 0;; ++i) {
    // Looked up before the next line is read, so entries due after the file's last line are still
    // written before the loop ends.
    if (auto at = inserts.find(i); at != inserts.end()) {
      for (const auto& [key, line] : *at->second) {
        sink.write(line);
        sink.write("\r\n");
      }
    }
    const auto replaced = replaced_.find(i);
    const bool keep = replaced == replaced_.end();
    // A replaced line is still read to its end, with its pieces dropped, to keep the copier in
    // step with `i`.
    if (copier == nullptr || !copier->next_in_pieces([&](std::string_view piece) {
          if (keep) sink.write(piece);
        })) {
      break;
    }
    if (!keep) sink.write(replaced->second);
    sink.write("\r\n");
  }
  for (const auto& [name, lines] : appended_) {
    sink.write("[" + name + "]\r\n");
    for (const auto& [key, line] : lines) {
      sink.write(line);
      sink.write("\r\n");
    }
  }
  // Covers reading only; a failed write is remembered by the sink.
  return copier == nullptr || !copier->failed();
}

}  // namespace qorv::settings
