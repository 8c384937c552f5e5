// The level loader: a level's layout put onto the play field's bricks.
#include "game/level_loader.h"

#include <span>
#include <string>

#include "game/play_field.h"
#include "levels/layouts.h"

namespace qorv {

void LoadLevel(const std::int16_t& level) {
  if (!levels::is_layout_level(level)) return;
  PlayField& field = play_field();
  // The panel covers the field while the bricks change; paddle and ball stay in front of it.
  field.loading_panel.Left = 0.0f;
  field.loading_panel.Top = 0.0f;
  field.loading_panel.Visible = true;

  // A later range overrides an earlier one.
  for (const levels::TextureRange& r : levels::texture_ranges(level))
    for (int i = r.first; i <= r.last; ++i) field.bricks(i).Picture = field.bricks(r.template_brick).Picture.get();

  // Bricks hit on the previous level come back.
  const levels::Layout& places = levels::positions(level);
  const bool show_first = levels::shows_before_move(level);
  for (int i = 0; i < levels::kBricksPerLevel; ++i) {
    Image& brick = field.bricks(i);
    if (show_first) brick.Visible = true;
    brick.Left = places[static_cast<std::size_t>(i)].left;
    brick.Top = places[static_cast<std::size_t>(i)].top;
    if (!show_first) brick.Visible = true;
  }

  // A new game shows the start prompt itself.
  if (level != 1) field.launch_prompt.Visible = true;
  const std::span<const int> out_of_play = levels::bricks_out_of_play(level);
  for (int i : out_of_play) field.bricks(i).Visible = false;
  if (!out_of_play.empty()) field.count_bricks_of_level();
  field.loading_panel.Visible = false;
}

}  // namespace qorv
