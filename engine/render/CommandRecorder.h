#pragma once

#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

/// A backend that keeps what is drawn on it as a list instead of drawing it: the render system records each
/// overlay this way, compares the list with the one of the frame before, and draws the overlay from a cached
/// layer while the two are the same. Textures are made in (and belong to) the backend it stands for.
class CommandRecorder final : public RenderBackend {
public:
    explicit CommandRecorder(RenderBackend& target) : m_Target(&target) {}

    struct Command {
        enum class Kind : uint8_t { Clear, FillRect, SetClip, NoClip, Triangles, TextureRect };
        Kind kind;
        PixelRect rect{};
        Color color{};
        TextureId texture{};
        int vertexBegin = 0, vertexCount = 0, indexBegin = 0, indexCount = 0;
        bool operator==(const Command&) const = default;
    };
    /// One recording: commands and the vertex and index data they point into.
    struct List {
        std::vector<Command> commands;
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
        void Clear() {
            commands.clear();
            vertices.clear();
            indices.clear();
        }
        bool empty() const { return commands.empty(); }
        bool operator==(const List& other) const;
        /// How many of the first commands (at most `limit`) are the same in both lists, data included.
        size_t SharedPrefix(const List& other, size_t limit) const;
        /// Becomes the first `count` commands of `other` (with their data).
        void CopyPrefix(const List& other, size_t count);
        /// The pixels the commands can touch, within `width` × `height`.
        PixelRect Bounds(int width, int height) const;
        /// Draws the commands from `from` on `backend`, in order.
        void Replay(RenderBackend& backend, size_t from = 0) const;
    };

    /// Where the next commands go (the list is not cleared).
    void RecordInto(List& list) { m_List = &list; }

    int Width() const override { return m_Target->Width(); }
    int Height() const override { return m_Target->Height(); }
    void BeginFrame() override {}
    void Clear(Color color) override;
    void FillRect(const PixelRect& rect, Color color) override;
    void SetClip(const PixelRect* clip) override;
    void DrawTriangles(const RenderVertex* vertices, int vertexCount, const int* indices, int indexCount,
                       TextureId texture) override;
    void DrawTextureRect(TextureId texture, const PixelRect& dst, Color tint) override;
    TextureId CreateTexture(int width, int height, const uint8_t* rgba) override {
        return m_Target->CreateTexture(width, height, rgba);
    }
    TextureId CreateOpaqueTexture(int width, int height, const uint8_t* rgba) override {
        return m_Target->CreateOpaqueTexture(width, height, rgba);
    }
    void DestroyTexture(TextureId texture) override { m_Target->DestroyTexture(texture); }
    bool ReadPixels(Image&) override { return false; }
    void Present() override {}
    RenderBackend& Owner() override { return m_Target->Owner(); }

private:
    RenderBackend* m_Target;
    List* m_List = nullptr;
};

}  // namespace engine
