#pragma once

/// The game's sound identifiers (the framework's own are beside the audio manager). Each names an entry of
/// content/sounds.json.
/// The framework has a table of the same name in its namespace: game code names it `TarvelFramework::...`
/// rather than pulling that namespace in whole.
struct AudioIds {
    static constexpr const char* ThrowBall = "ThrowBall";
    static constexpr const char* ColorPieceCollected = "ColorPieceCollected";
    static constexpr const char* WrongColorPieceCollision = "WrongColorPieceCollision";
    static constexpr const char* EnemyCollision = "EnemyCollision";
    static constexpr const char* RainbowCollision = "RainbowCollision";
    static constexpr const char* RainbowBubbleLoop = "RainbowBubbleLoop";
    static constexpr const char* Roulette = "Roulette";
    static constexpr const char* CircleComplete = "CircleComplete";
    /// Not played anywhere; kept so the table matches the sound set.
    static constexpr const char* PieceRelease = "PieceRelease";
    static constexpr const char* PieceReleased = "PieceReleased";
    static constexpr const char* DangerAreaCollision = "DangerAreaCollision";
    static constexpr const char* SlowDownLoop = "SlowDownLoop";
    static constexpr const char* SlowDownStart = "SlowDownStart";
    static constexpr const char* SlowDownStop = "SlowDownStop";
    static constexpr const char* BombActiveLoop = "BombActiveLoop";
    static constexpr const char* BombActivate = "BombActivate";
    static constexpr const char* BombThrow = "BombThrow";
    /// Not played anywhere; kept so the table matches the sound set.
    static constexpr const char* BombExplode = "BombExplode";
    static constexpr const char* DamageFeedback = "DamageFeedback";
    static constexpr const char* WaveNext = "WaveNext";
    static constexpr const char* WaveFinal = "WaveFinal";
};
