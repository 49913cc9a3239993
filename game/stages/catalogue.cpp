/*
 * Gathers the stage entries into one registry, built on first use, and answers the lookups over
 * it: by number, by role (title, ending, bonus) and by summary row. BuiltInStages offers the same
 * records through the StageSet interface and adds the choice of what follows a cleared stage or a
 * death. RecordFromRow works the other way round: entry builders call it to start a record from
 * its row, before the registry holds either.
 */
#include "stages/catalogue.h"

#include <algorithm>
#include <array>

#include "core/tuning.h"
#include "play/draw.h"

namespace pelo {

// Each entry is built by its own file; this is the one list of them.
StageEntry TitleEntry();
StageEntry EndingEntry();
StageEntry BonusAEntry();
StageEntry BonusBEntry();
// clang-format off
#define PELO_STAGES(S) \
    S(1) S(2) S(3) S(4) S(5) S(6) S(7) S(8) S(9) S(10) S(11) S(12) S(13) S(14) S(15) S(16) S(17) S(18) \
    S(19) S(20) S(21) S(22) S(80) S(81)
// clang-format on
#define PELO_DECLARE(n) StageEntry Stage##n();
// Expands to one declaration for each number in PELO_STAGES. The same list sizes kNumbers and
// fills the registry, so a new number there needs only its Stage function.
PELO_STAGES(PELO_DECLARE)
#undef PELO_DECLARE

namespace {

// StageNo values with an entry lie in 0..kNumbers-1.
#define PELO_NUMBER(n) , n
// The comma inside PELO_NUMBER lets the list continue the braces after kEndingStage. Stage 81
// makes the result at least 82.
constexpr int kNumbers = std::max({kTitleStage, kEndingStage PELO_STAGES(PELO_NUMBER)}) + 1;
#undef PELO_NUMBER

// The pointers refer to elements of all, so a copied Registry would still point into the
// original's vector.
struct Registry {
    std::vector<StageEntry> all;
    std::array<const StageEntry*, kNumbers> byNumber{};
    const StageEntry* title = nullptr;
    const StageEntry* ending = nullptr;
    const StageEntry* bonusA = nullptr;
    const StageEntry* bonusB = nullptr;
};

// Built once on first use; the entries are constant from then on.
const Registry& TheRegistry() {
    // An entry builder must not look up the catalogue: entering this initialisation again from
    // within itself is undefined behaviour.
    static const Registry registry = [] {
        Registry r;
        r.all.push_back(TitleEntry());
#define PELO_ADD(n) r.all.push_back(Stage##n());
        PELO_STAGES(PELO_ADD)
#undef PELO_ADD
        r.all.push_back(EndingEntry());
        r.all.push_back(BonusAEntry());
        r.all.push_back(BonusBEntry());
        // Taken once the list is complete, so the pointers stay put.
        r.title = &r.all.front();
        // Counted from the back, so the ending and the two bonus stages must stay the last three
        // pushed, in this order.
        r.ending = &r.all.end()[-3];
        r.bonusA = &r.all.end()[-2];
        r.bonusB = &r.all.end()[-1];
        // A row with a number outside the range gets no slot and is reached only through all or
        // its role pointer. Of two rows with one number, the later takes the slot.
        for (const StageEntry& e : r.all)
            if (e.row.number >= 0 && e.row.number < kNumbers) r.byNumber[static_cast<size_t>(e.row.number)] = &e;
        // Moving the vector hands over its buffer, so the pointers taken above stay valid.
        return r;
    }();
    return registry;
}

// The entry the game plays under a StageNo value (title, stage or ending), or null.
const StageEntry* EntryForNumber(int n) {
    if (n < 0 || n >= kNumbers) return nullptr;
    return TheRegistry().byNumber[static_cast<size_t>(n)];
}

// StageNo 23 names no record, yet its blocks show the stone tile, as on
// stages 4, 8, 13 and 18.
const StageRules kNumber23Rules{.tileRow = kStoneTiles};
// Any other number without a record draws no block.
const StageRules kNoRecordRules{};

class BuiltIn final : public StageSet {
public:
    const StageRecord& Title() const override { return TitleRecord(); }
    const StageRecord& Ending() const override { return EndingRecord(); }
    const StageRecord* Stage(int n) const override { return FindStage(n); }
    bool IsLast(int n) const override { return n == kLastStage; }
    // A draw below kFirstBonusDraw goes on to the next stage; from there up to and including
    // kLastBonusADraw it gives bonus A, and above that bonus B.
    const StageRecord& AfterClear(int n, int draw) const override {
        if (draw < kFirstBonusDraw) return NextStageTable(n);
        return draw <= kLastBonusADraw ? BonusStageA() : BonusStageB();
    }
    const StageRecord& AfterDeath(int n) const override { return RestartTable(n); }
    const StageRules& RulesOf(int n) const override {
        // Asks EntryForNumber rather than FindStage, so the title and the ending keep their own
        // rules.
        if (const StageEntry* entry = EntryForNumber(n)) return entry->record.rules;
        return n == 23 ? kNumber23Rules : kNoRecordRules;
    }
};

}  // namespace

const StageSet& BuiltInStages() {
    static const BuiltIn set;
    return set;
}

const std::vector<StageEntry>& Catalogue() { return TheRegistry().all; }

const StageRecord& TitleRecord() { return TheRegistry().title->record; }
const StageRecord& EndingRecord() { return TheRegistry().ending->record; }
const StageRecord& BonusStageA() { return TheRegistry().bonusA->record; }
const StageRecord& BonusStageB() { return TheRegistry().bonusB->record; }

const StageRecord* FindStage(int n) {
    // The title and the ending have numbers but are not stages to play, so callers get null for
    // them as for an unknown number.
    if (n == kTitleStage || n == kEndingStage) return nullptr;
    const StageEntry* entry = EntryForNumber(n);
    return entry ? &entry->record : nullptr;
}

// Never fails: a number without a stage leads back to the title.
const StageRecord& StageByNumber(int n) {
    const StageRecord* record = FindStage(n);
    return record ? *record : TitleRecord();
}

const StageRecord& RestartTable(int n) { return StageByNumber(n); }

// An unknown n gives the title, and so does a stage with no successor: after 22 comes 23, which
// has no record.
const StageRecord& NextStageTable(int n) {
    if (!FindStage(n)) return TitleRecord();
    return StageByNumber(n + 1);
}

StageRecord RecordFromRow(const StageSummary& row) {
    // Only the first parking value is used here, and it is narrowed to 16 bits like liftPark.
    StageRecord r =
        ParkedRecord(row.name, row.number, static_cast<int16_t>(row.parking.at(0)), static_cast<int16_t>(row.liftPark));
    r.background = row.background;
    r.start = row.start;
    r.facing = row.facing;
    // An absent optional leaves what ParkedRecord put there.
    if (row.goal) r.goal = *row.goal;
    if (row.drink) r.drink = *row.drink;
    if (row.crate) r.crate = *row.crate;
    r.params = row.params;
    r.summonEnabled = row.summonEnabled;
    // The corner markers and the goal's pedestal are blocks too.
    if (row.marker0) r.blocks[0] = *row.marker0;
    if (row.marker1) r.blocks[1] = *row.marker1;
    // The pedestal shares the goal's x and lies kSpan further along y. Only playable rows get one,
    // so another builder that wants a block there must place it itself.
    if (row.playable && row.goal) r.blocks[kPedestalSlot] = {row.goal->x, static_cast<int16_t>(row.goal->y + kSpan)};
    return r;
}

// Copies of the rows in catalogue order, made once, so the pointers SummaryFor returns stay valid.
const std::vector<StageSummary>& StageSummaries() {
    static const std::vector<StageSummary> all = [] {
        std::vector<StageSummary> rows;
        for (const StageEntry& e : Catalogue()) rows.push_back(e.row);
        return rows;
    }();
    return all;
}

// kNoNumber names no single row, so it is refused here; such rows are found by name in the
// overload below.
const StageSummary* SummaryFor(int number) {
    if (number == kNoNumber) return nullptr;
    for (const StageSummary& s : StageSummaries())
        if (s.number == number) return &s;
    return nullptr;
}

// Records without a number are told apart by name alone, so two of them must not share one: the
// first would answer for both.
const StageSummary* SummaryFor(const StageRecord& record) {
    if (record.number != kNoNumber) return SummaryFor(record.number);
    for (const StageSummary& s : StageSummaries())
        if (s.number == kNoNumber && s.name == record.name) return &s;
    return nullptr;
}

// A record without a row is itself reported as a problem, so it cannot pass for one with nothing
// wrong.
std::vector<std::string> CheckRecord(const StageRecord& record) {
    const StageSummary* row = SummaryFor(record);
    if (!row) return {"no summary row for " + record.name};
    return CheckRecord(record, *row);
}

}  // namespace pelo
