/*
 * Names sounds for the audio calls, which look them up by exact text. A misspelt constant fails to
 * compile, but a value that matches no loaded sound simply plays nothing, so a value has to change
 * together with the sound's id.
 */
#pragma once

namespace TarvelFramework {

/// The framework's sound identifiers; each value equals its name.
struct AudioIds {
    static constexpr const char* StingerDefeat = "StingerDefeat";
    static constexpr const char* StingerVictory = "StingerVictory";
    // Button ids combine a size from 1 to 3 with Negative, Neutral or Positive, which gives nine.
    static constexpr const char* UI_Button_Size1_Negative = "UI_Button_Size1_Negative";
    static constexpr const char* UI_Button_Size1_Neutral = "UI_Button_Size1_Neutral";
    static constexpr const char* UI_Button_Size1_Positive = "UI_Button_Size1_Positive";
    static constexpr const char* UI_Button_Size2_Negative = "UI_Button_Size2_Negative";
    static constexpr const char* UI_Button_Size2_Neutral = "UI_Button_Size2_Neutral";
    static constexpr const char* UI_Button_Size2_Positive = "UI_Button_Size2_Positive";
    static constexpr const char* UI_Button_Size3_Negative = "UI_Button_Size3_Negative";
    static constexpr const char* UI_Button_Size3_Neutral = "UI_Button_Size3_Neutral";
    static constexpr const char* UI_Button_Size3_Positive = "UI_Button_Size3_Positive";
    static constexpr const char* UI_Transition_Long_01 = "UI_Transition_Long_01";
    static constexpr const char* UI_Transition_Short_01 = "UI_Transition_Short_01";
    // A name built from a number must stay within 1 to 5 to match one of these.
    static constexpr const char* ComboLevel1 = "ComboLevel1";
    static constexpr const char* ComboLevel2 = "ComboLevel2";
    static constexpr const char* ComboLevel3 = "ComboLevel3";
    static constexpr const char* ComboLevel4 = "ComboLevel4";
    static constexpr const char* ComboLevel5 = "ComboLevel5";
};

}  // namespace TarvelFramework
