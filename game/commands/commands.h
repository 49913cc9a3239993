#pragma once
// What each menu command does to the game; the Qt shell and pelo-sim both
// call these, so a command behaves the same in the window and headless.
#include <optional>
#include <string>

#include "core/game.h"

namespace pelo {

inline const std::string kPauseCaption = "中断(&P)";
inline const std::string kResumeCaption = "再開(&P)";

void StartCommand(Game& g);        // 始めから(&S)
void PauseCommand(Game& g);        // 中断(&P) / 再開(&P)
void BackToTitleCommand(Game& g);  // タイトルに戻る(&B)
void SummonCommand(Game& g);       // トゲ召喚 !!(&T)
void PanicCommand(Game& g);        // Panic !!

// ｼﾞｮｲｽﾃｨｯｸ: swaps keyboard and joystick and gives the settings line to save.
std::string JoySwitchCommand(Game& g);

// 終了(&E): no play logic may run in a frame drawn after this; the caller
// then unloads the window.
void QuitCommand(Game& g);
// The unload of the main window, the one way the program ends: the music
// stops and the library is closed (twice, as it always was).
void UnloadCommand(Game& g);
// 異常に遅い時(&X), before the new copy starts: frees the music device.
void RestartCommand(Game& g);

// ｳｪｲﾄ調節(&W): shows the wait dialog and keeps asking for it until it closes.
void WaitMenuCommand(Game& g);
// The wait dialog went away, by OK or by its close box.
void WaitDialogClosed(Game& g);
// A valid OK whose settings line was saved: the new wait, from the next frame.
void CommitWait(Game& g, int32_t wait);

// The stage select's Go button with the stage it accepted (none: refused).
void StageSelectGo(Game& g, std::optional<int> stage);

}  // namespace pelo
