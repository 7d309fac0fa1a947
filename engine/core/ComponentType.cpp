#include "engine/core/ComponentType.h"

#include <algorithm>
#include <vector>

namespace engine::componenttype {

namespace {
// Facts about classes, true for the whole process: never reset, only added to.
uint32_t g_Next = 1;
std::vector<std::vector<Kinship>> g_Rows;  // [own][wanted]
}  // namespace

uint32_t Next() { return g_Next++; }

Kinship Lookup(uint32_t own, uint32_t wanted) {
    if (own >= g_Rows.size()) return Kinship::Unknown;
    const std::vector<Kinship>& row = g_Rows[own];
    return wanted < row.size() ? row[wanted] : Kinship::Unknown;
}

void Remember(uint32_t own, uint32_t wanted, bool yes) {
    if (own >= g_Rows.size()) g_Rows.resize(own + 1);
    std::vector<Kinship>& row = g_Rows[own];
    // Rows grow to the id count so far, so most later classes find their place without a resize.
    if (wanted >= row.size()) row.resize(std::max<size_t>(wanted + 1, g_Next), Kinship::Unknown);
    row[wanted] = yes ? Kinship::Yes : Kinship::No;
}

}  // namespace engine::componenttype
