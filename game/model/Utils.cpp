/*
 * Takes the remainder, then shifts by at most one turn: 540 becomes 180, then -180.
 */
#include "game/model/Utils.h"

#include <cmath>

float Utils::Clamp360(float angle) {
    float a = std::fmod(angle, 360.0f);
    if (a < -180.0f) return a + 360.0f;
    if (a >= 180.0f) return a - 360.0f;
    return a;
}
