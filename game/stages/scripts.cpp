// The three points of the frame where stage scripts run. The scripts live with
// their stages; each works on fixed slots of the ordinary tables, which the
// stage's record fills and its summary row names.
#include "stages/scripts.h"

#include "core/tuning.h"
#include "stages/catalogue.h"

namespace pelo {

namespace {

const StageScripts* ScriptsInPlay(const GameState& s) {
    const StageEntry* entry = EntryForNumber(s.StageNo);
    return entry ? &entry->scripts : nullptr;
}

bool BonusInPlay(const GameState& s) { return s.BonusDraw >= kFirstBonusDraw; }

}  // namespace

double TickScriptClock(GameState& s) {
    s.ScriptClock += 1;
    if (s.ScriptClock > kScriptClockTop) s.ScriptClock = 1;
    return s.ScriptClock;
}

bool NearSinker(const GameState& s, int k, long long xWindow) {
    return Sq(s.BlockX[k] - s.HeroX) < xWindow && Sq(s.BlockY[k] - s.HeroY) < 1025 && s.BlockY[k] < kSinkBelow &&
           s.HeroY < kSinkBelow;
}

void ScriptsAfterWarps(Game& g) {
    GameState& s = g.s;
    const StageScripts* scripts = ScriptsInPlay(s);
    if (scripts && scripts->afterWarps && Playing(s)) scripts->afterWarps(s);
}

void ScriptsAfterFallOutGuard(Game& g) {
    GameState& s = g.s;
    const StageScripts* scripts = ScriptsInPlay(s);
    if (scripts && scripts->afterFallOutGuard) scripts->afterFallOutGuard(s);
}

void ScriptsAtEndOfFrame(Game& g) {
    GameState& s = g.s;
    const StageScripts* scripts = ScriptsInPlay(s);
    if (!scripts || BonusInPlay(s)) return;
    if (scripts->endOfFrame && Playing(s)) scripts->endOfFrame(s);
    if (scripts->endOfFrameAnyPhase) scripts->endOfFrameAnyPhase(s);
}

}  // namespace pelo
