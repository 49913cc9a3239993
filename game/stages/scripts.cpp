// The three points of the frame where stage scripts run. The scripts live with
// their stages; each works on fixed slots of the ordinary tables, which the
// stage's record fills and its summary row names.
#include "stages/scripts.h"

#include "core/tuning.h"

namespace pelo {

namespace {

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
    const StageRules& rules = g.Rules();
    if (rules.afterWarps && Playing(s)) rules.afterWarps(s);
}

void ScriptsAfterFallOutGuard(Game& g) {
    const StageRules& rules = g.Rules();
    if (rules.afterFallOutGuard) rules.afterFallOutGuard(g.s);
}

void ScriptsAtEndOfFrame(Game& g) {
    GameState& s = g.s;
    if (BonusInPlay(s)) return;
    const StageRules& rules = g.Rules();
    if (rules.endOfFrame && Playing(s)) rules.endOfFrame(s);
    if (rules.endOfFrameAnyPhase) rules.endOfFrameAnyPhase(s);
}

}  // namespace pelo
