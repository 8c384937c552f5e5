// What qorv.ini holds, in one place: its sections and keys, the high-score table's ranks and the
// values a first run (or a cleared board) starts from. How the table changes is the scores'
// business (scores/score_table.h).
#pragma once

#include <string>
#include <vector>

#include "settings/ini.h"

namespace qorv::ini_schema {

// The file's name, in the folder chosen at start.
inline constexpr const char* kFileName = "qorv.ini";

// Sections.
inline constexpr const char* kScores = "Scores";      // Score1..Score10, and TempScore
inline constexpr const char* kNames = "Names";        // Score1..Score10: the name beside each score
inline constexpr const char* kSkins = "Skins";        // Ball, Paddle
inline constexpr const char* kSettings = "Settings";  // Ballspeed

// Keys outside the table.
inline constexpr const char* kTempScore = "TempScore";  // the finished game's score, kept for the ranking
inline constexpr const char* kBall = "Ball";
inline constexpr const char* kPaddle = "Paddle";
inline constexpr const char* kBallspeed = "Ballspeed";
// [Settings] Sound: "0" when the player turned sound off; absent, or anything else, means on.
// Written only when the player changes it, so a first run's file stays what it was before sound.
inline constexpr const char* kSound = "Sound";
// [Settings] FullScreen: "1" when the player last put the play field over the whole monitor;
// absent, or anything else, means a window. Written only when the player changes it.
inline constexpr const char* kFullScreen = "FullScreen";

// The table: ten ranks, each a key of the same name in [Scores] and [Names].
inline constexpr int kRanks = 10;
std::string rank_key(int rank);  // "Score1" .. "Score10"

// An empty place of the table.
inline constexpr const char* kEmptyScore = "0";
inline constexpr const char* kEmptyName = "Empty";

// The first skins and the middle ball speed.
inline constexpr const char* kDefaultBall = "1200";
inline constexpr const char* kDefaultPaddle = "Paddle1";
inline constexpr const char* kDefaultBallspeed = "20";

}  // namespace qorv::ini_schema

namespace qorv {

// In the order the file lays them out: ten scores of "0", ten names "Empty", ball "1200", paddle
// "Paddle1", ball speed "20".
std::vector<IniEntry> first_run_defaults();

}  // namespace qorv
