#pragma once
// What each menu command does to the game; the Qt shell and pelo-sim both
// call these, so a command behaves the same in the window and headless.
#include <string>

#include "engine/game.h"

namespace pelo {

inline const std::string kPauseCaption = "中断(&P)";
inline const std::string kResumeCaption = "再開(&P)";

void StartCommand(Game& g);        // 始めから(&S)
void PauseCommand(Game& g);        // 中断(&P) / 再開(&P)
void BackToTitleCommand(Game& g);  // タイトルに戻る(&B)
void SummonCommand(Game& g);       // トゲ召喚 !!(&T)
void PanicCommand(Game& g);        // Panic !!

}  // namespace pelo
