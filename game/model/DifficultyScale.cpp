/*
 * Turns a difficulty into its enumerator's name for messages; the text is a literal, so the view
 * never dangles.
 */
#include "game/model/DifficultyScale.h"

std::string_view DifficultyScaleName(DifficultyScale scale) {
    switch (scale) {
        case DifficultyScale::VERY_EASY: return "VERY_EASY";
        case DifficultyScale::EASY: return "EASY";
        case DifficultyScale::MEDIUM: return "MEDIUM";
        case DifficultyScale::HARD: return "HARD";
        case DifficultyScale::VERY_HARD: return "VERY_HARD";
    }
    return "?";
}
