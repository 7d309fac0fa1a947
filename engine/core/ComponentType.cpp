#include "engine/core/ComponentType.h"

#include <algorithm>
#include <vector>

namespace engine::componenttype {

namespace {
// Facts about classes, true for the whole process: never reset, only added to.
uint32_t g_Next = 1;
struct Fact {
    Kinship kinship = Kinship::Unknown;
    std::ptrdiff_t offset = 0;
};
std::vector<std::vector<Fact>> g_Rows;  // [own][wanted]
}  // namespace

uint32_t Next() { return g_Next++; }

Kinship Lookup(uint32_t own, uint32_t wanted, std::ptrdiff_t* offset) {
    if (own >= g_Rows.size()) return Kinship::Unknown;
    const std::vector<Fact>& row = g_Rows[own];
    if (wanted >= row.size()) return Kinship::Unknown;
    if (offset) *offset = row[wanted].offset;
    return row[wanted].kinship;
}

void Remember(uint32_t own, uint32_t wanted, bool yes, std::ptrdiff_t offset) {
    if (own >= g_Rows.size()) g_Rows.resize(own + 1);
    std::vector<Fact>& row = g_Rows[own];
    // Rows grow to the id count so far, so most later classes find their place without a resize.
    if (wanted >= row.size()) row.resize(std::max<size_t>(wanted + 1, g_Next));
    row[wanted] = {yes ? Kinship::Yes : Kinship::No, yes ? offset : 0};
}

}  // namespace engine::componenttype
