#pragma once

/// The tags scene objects carry. Contacts are told apart by the last three.
struct Tags {
    static constexpr const char* Untagged = "Untagged";
    static constexpr const char* Respawn = "Respawn";
    static constexpr const char* Finish = "Finish";
    static constexpr const char* EditorOnly = "EditorOnly";
    static constexpr const char* MainCamera = "MainCamera";
    static constexpr const char* Player = "Player";
    static constexpr const char* GameController = "GameController";
    /// A breakable ring piece.
    static constexpr const char* Shield = "Shield";
    /// A blocked ring piece or an orbiting spike.
    static constexpr const char* Obstacle = "Obstacle";
    /// A collectable rainbow.
    static constexpr const char* Rainbow = "Rainbow";
};
