// The level loader: a level's layout put onto the play field's bricks.
#include "game/level_loader.h"

#include <span>
#include <string>

#include "game/play_field.h"
#include "levels/layouts.h"

namespace qorv {

void LoadLevel(const std::int16_t& level) {
  if (!levels::is_layout_level(level)) return;
  Form1& field = form1();
  // The panel covers the field while the bricks change; paddle and ball stay in front of it.
  field.Frame1.Left = 0.0f;
  field.Frame1.Top = 0.0f;
  field.Frame1.Visible = true;

  // A later range overrides an earlier one.
  for (const levels::TextureRange& r : levels::texture_ranges(level))
    for (int i = r.first; i <= r.last; ++i) field.block(i).Picture = field.block(r.template_brick).Picture.get();

  // Bricks hit on the previous level come back.
  const levels::Layout& places = levels::positions(level);
  const bool show_first = levels::shows_before_move(level);
  for (int i = 0; i < levels::kBricksPerLevel; ++i) {
    Image& brick = field.block(i);
    if (show_first) brick.Visible = true;
    brick.Left = places[static_cast<std::size_t>(i)].left;
    brick.Top = places[static_cast<std::size_t>(i)].top;
    if (!show_first) brick.Visible = true;
  }

  // A new game shows the start prompt itself.
  if (level != 1) field.Label1.Visible = true;
  const std::span<const int> out_of_play = levels::bricks_out_of_play(level);
  for (int i : out_of_play) field.block(i).Visible = false;
  if (!out_of_play.empty()) field.changebrickcount();
  field.Frame1.Visible = false;
}

}  // namespace qorv
