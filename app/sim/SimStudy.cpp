/*
 * Does the bookkeeping of a difficulty study: it adds up attempts, derives rates from the sums,
 * numbers and seeds the attempts and converts tables to and from text. Rows hold sums instead of
 * means, which is what allows slices played apart to be joined. ToCsv writes the sums first,
 * FromCsv reads back only those, and Merge adds the rows of equal skill and level, after which the
 * rates are worked out anew. An attempt's seed follows from the study's seed, the skill, the level
 * and the run alone, so it does not depend on the process that plays it.
 */
#include "app/sim/SimStudy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace app::sim {

namespace {

constexpr double kFramesPerSecond = 60.0;
// The 97.5 % point of the standard normal distribution, which leaves 2.5 % outside on either side.
constexpr double kZ95 = 1.959963984540054;

// The SplitMix64 mixing step. It maps different inputs to different outputs and spreads
// neighbouring ones, such as runs 1 and 2, far apart.
uint64_t SplitMix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string SkillText(float skill) { return Format("%.2f", skill); }

// The order is part of the format: ToCsv writes its cells in this order and FromCsv assigns the
// sums by position, so a change here has to be made in both.
const char* const kColumns[] = {"skill", "level", "attempts", "wins", "timeouts", "sum_throws", "sum_lives_lost",
                                "sum_frames", "sum_waves", "sum_rainbows", "sum_spikes_hit", "sum_blocked_hit",
                                "sum_power_ups", "win_rate", "win_low", "win_high", "throws", "lives_lost", "seconds",
                                "waves", "rainbows", "spikes_hit", "blocked_hit", "power_ups"};
constexpr int kSumColumns = 13;  // the columns a merge reads; the rest follow from them

}  // namespace

void LevelRow::Add(const AttemptResult& r) {
    ++attempts;
    // The flags count as 0 or 1 in the sum.
    wins += r.won;
    timeouts += r.timedOut;
    throws += r.throws;
    livesLost += r.livesLost;
    frames += r.frames;
    waves += r.waves;
    rainbows += r.rainbows;
    spikesHit += r.spikesHit;
    blockedHit += r.blockedHit;
    powerUps += r.powerUps;
}

// Leaves skill and level alone, so both rows must belong to the same pair; Merge sees to that.
void LevelRow::Add(const LevelRow& o) {
    attempts += o.attempts;
    wins += o.wins;
    timeouts += o.timeouts;
    throws += o.throws;
    livesLost += o.livesLost;
    frames += o.frames;
    waves += o.waves;
    rainbows += o.rainbows;
    spikesHit += o.spikesHit;
    blockedHit += o.blockedHit;
    powerUps += o.powerUps;
}

void LevelRow::WinInterval(double& low, double& high) const {
    // Without attempts nothing is known, so the interval is the full range, and the divisions by n
    // below are avoided.
    if (attempts == 0) {
        low = 0;
        high = 1;
        return;
    }
    const double n = double(attempts), p = WinRate(), z2 = kZ95 * kZ95;
    // The Wilson score interval, which keeps a width even at 0 or 100 % wins. For 8 wins in 10
    // attempts the centre is about 0.717 and the half width 0.227, giving 0.490 to 0.943.
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = kZ95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    low = std::max(0.0, centre - half);
    high = std::min(1.0, centre + half);
}

double LevelRow::MeanSeconds() const { return Mean(frames) / kFramesPerSecond; }

// Splits a running number, counted from 0, into its parts: the run changes fastest, then the
// level, then the skill. With 10 runs, 5 levels and firstLevel 1, k = 73 gives run 3 and leaves 7,
// which gives level 3 and skill index 1.
void Study::Decode(int64_t k, int& skillIndex, int& level, int& run) const {
    run = int(k % runs);
    k /= runs;
    level = firstLevel + int(k % levels());
    skillIndex = int(k / levels());
}

uint64_t Study::AttemptSeed(float skill, int level, int run) const {
    // Rounding to thousandths hides float error: 0.7f is slightly below 0.7 but still gives 700.
    const uint64_t skillKey = uint64_t(std::lround(double(skill) * 1000.0));
    uint64_t h = SplitMix(seed);
    // Mixing between the parts makes their order count. A plain xor of level and run would give
    // level 2, run 3 the same value as level 3, run 2.
    h = SplitMix(h ^ skillKey);
    h = SplitMix(h ^ uint64_t(level));
    h = SplitMix(h ^ uint64_t(run));
    // The program's seeds are taken as 31-bit numbers elsewhere too (the summary prints them).
    return h & 0x7fffffffULL;
}

std::string ToCsv(const Table& table) {
    std::ostringstream out;
    for (size_t i = 0; i < std::size(kColumns); ++i) out << (i ? "," : "") << kColumns[i];
    out << '\n';
    for (const LevelRow& r : table) {
        double low = 0, high = 0;
        r.WinInterval(low, high);
        // The sums are written as whole numbers and lose nothing. The rates and means after them
        // are rounded, and FromCsv does not read them.
        out << SkillText(r.skill) << ',' << r.level << ',' << r.attempts << ',' << r.wins << ',' << r.timeouts << ','
            << r.throws << ',' << r.livesLost << ',' << r.frames << ',' << r.waves << ',' << r.rainbows << ','
            << r.spikesHit << ',' << r.blockedHit << ',' << r.powerUps << ',' << Format("%.4f", r.WinRate()) << ',' << Format("%.4f", low) << ','
            << Format("%.4f", high) << ',' << Format("%.2f", r.Mean(r.throws)) << ',' << Format("%.2f", r.Mean(r.livesLost))
            << ',' << Format("%.1f", r.MeanSeconds()) << ',' << Format("%.2f", r.Mean(r.waves)) << ','
            << Format("%.2f", r.Mean(r.rainbows)) << ',' << Format("%.2f", r.Mean(r.spikesHit)) << ','
            << Format("%.2f", r.Mean(r.blockedHit)) << ',' << Format("%.2f", r.Mean(r.powerUps)) << '\n';
    }
    return out.str();
}

// Appends to `out` and stops at the first bad line, so after a failure `out` may already hold the
// rows before it. Blank lines after the heading are skipped.
bool FromCsv(const std::string& text, const std::string& name, Table& out, std::string& problem) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        problem = name + ":" + std::to_string(number) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        // getline leaves the carriage return of a CRLF line end in place, and it would otherwise
        // stick to the last cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::stringstream cellsIn(line);
        for (std::string cell; std::getline(cellsIn, cell, ',');) cells.push_back(cell);
        if (number == 1) {
            // Only the names of the sum columns have to match. The size is tested first because
            // std::equal would read past the end of a shorter line.
            if (cells.size() < size_t(kSumColumns) ||
                !std::equal(kColumns, kColumns + kSumColumns, cells.begin()))
                return fail("not a table of ringshot sim (its first line names other columns)");
            continue;
        }
        if (line.empty()) continue;
        if (cells.size() < size_t(kSumColumns)) return fail("has " + std::to_string(cells.size()) + " columns, needs " +
                                                            std::to_string(kSumColumns));
        LevelRow r;
        int64_t v[kSumColumns] = {};
        try {
            r.skill = std::stof(cells[0]);
            for (int i = 1; i < kSumColumns; ++i) {
                size_t used = 0;
                v[i] = std::stoll(cells[i], &used);
                // stoll stops quietly at the first character that is no digit, so "12x" is caught
                // by comparing the length used. Text without a number, or one too large, throws
                // instead.
                if (used != cells[i].size() || v[i] < 0) return fail("column " + std::string(kColumns[i]) + " is not a count");
            }
        } catch (const std::exception&) {
            return fail("a column that is not a number");
        }
        if (!(r.skill >= 0.0f && r.skill <= 1.0f)) return fail("skill is not from 0 to 1");
        r.level = int(v[1]);
        r.attempts = v[2];
        r.wins = v[3];
        r.timeouts = v[4];
        r.throws = v[5];
        r.livesLost = v[6];
        r.frames = v[7];
        r.waves = v[8];
        r.rainbows = v[9];
        r.spikesHit = v[10];
        r.blockedHit = v[11];
        r.powerUps = v[12];
        // More wins than attempts would mean a rate above 1, and WinInterval could then take the
        // root of a negative number.
        if (r.level < 1 || r.wins > r.attempts || r.timeouts > r.attempts) return fail("the counts do not add up");
        out.push_back(r);
    }
    if (number == 0) {
        problem = name + " is empty";
        return false;
    }
    return true;
}

Table Merge(const std::vector<Table>& tables) {
    std::vector<std::string> skillOrder;
    std::map<std::string, std::map<int, LevelRow>> rows;
    for (const Table& t : tables)
        for (const LevelRow& r : t) {
            // The two-decimal text is the key, not the float, so it matches the form in which
            // ToCsv writes the skill.
            const std::string key = SkillText(r.skill);
            if (!rows.count(key)) skillOrder.push_back(key);
            auto& row = rows[key][r.level];
            // Add copies neither skill nor level, so a row that has no attempts yet gets them
            // here.
            if (row.attempts == 0) {
                row.skill = r.skill;
                row.level = r.level;
            }
            row.Add(r);
        }
    Table merged;
    // Skills keep the order in which they first appeared, while the levels come out ascending from
    // the inner map, whatever the order of the slices.
    for (const std::string& key : skillOrder)
        for (const auto& [level, row] : rows[key]) merged.push_back(row);
    return merged;
}

std::string ToText(const Table& table) {
    std::ostringstream out;
    // No valid skill is -1, so the first row prints a heading. A new heading follows each change
    // of skill, so the rows of one skill should stand together, as they do after Merge.
    float skill = -1;
    for (const LevelRow& r : table) {
        if (r.skill != skill) {
            skill = r.skill;
            out << (out.tellp() > 0 ? "\n" : "") << "skill " << SkillText(skill) << "\n"
                << "level  attempts   win %   95 % interval   throws  lives lost  seconds  waves  rainbows  spikes hit  blocked hit  power-ups\n";
        }
        double low = 0, high = 0;
        r.WinInterval(low, high);
        char line[256];
        // The cast makes the count match %lld on platforms where int64_t is a long. The temporary
        // string with the timeouts lives until the call has returned, so its c_str() stays valid.
        std::snprintf(line, sizeof line, "%5d  %8lld  %6.1f   %5.1f - %5.1f  %7.1f  %10.2f  %7.1f  %5.2f  %8.2f  %10.2f  %11.2f  %9.2f%s\n",
                      r.level, static_cast<long long>(r.attempts), 100 * r.WinRate(), 100 * low, 100 * high, r.Mean(r.throws),
                      r.Mean(r.livesLost), r.MeanSeconds(), r.Mean(r.waves), r.Mean(r.rainbows), r.Mean(r.spikesHit),
                      r.Mean(r.blockedHit), r.Mean(r.powerUps), r.timeouts ? ("  (" + std::to_string(r.timeouts) + " timed out)").c_str() : "");
        out << line;
    }
    return out.str();
}

}  // namespace app::sim
