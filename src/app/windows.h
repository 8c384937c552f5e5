// The game's windows by their names. Referring to a window through formN() loads it, hidden,
// when it is not loaded, as any reference to a window does; FormN_object() gives the window
// without loading it (for closing, and for looking without side effects).
#pragma once

namespace qorv {

class Form1;   // play field             game/play_field.h
class Form2;   // main menu              app/main_menu.h
class Form4;   // game-over dialog       scores/game_over.h
class Form6;   // high-score board       scores/high_scores.h
class Form10;  // skins screen           screens/skins.h
class Form11;  // about box              screens/about.h

Form1& Form1_object();
Form2& Form2_object();
Form4& Form4_object();
Form6& Form6_object();
Form10& Form10_object();
Form11& Form11_object();

Form1& form1();
Form2& form2();
Form4& form4();
Form6& form6();
Form10& form10();
Form11& form11();

// Creates every window object once, so that each can be found by name before it is loaded.
void create_all_windows();

}  // namespace qorv
