/*
 * Turns a colour group into its enumerator's name as static text, so the returned view stays valid
 * for the whole run.
 */
#include "game/model/ColorGroup.h"

std::string_view ColorGroupName(ColorGroup group) {
    switch (group) {
        case ColorGroup::Group_A: return "Group_A";
        case ColorGroup::Group_B: return "Group_B";
        case ColorGroup::Group_C: return "Group_C";
        case ColorGroup::Group_D: return "Group_D";
        case ColorGroup::Group_E: return "Group_E";
        case ColorGroup::Group_F: return "Group_F";
    }
    return "?";
}
