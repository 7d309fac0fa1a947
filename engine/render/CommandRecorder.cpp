/*
 * Stores draw calls as data and works on the stored lists: comparing, copying, bounding and
 * replaying them. Each drawing call appends one command to the list chosen with RecordInto, which
 * has to be called before the first of them because m_List starts as null. Triangle data goes to
 * the end of two shared arrays, and the command keeps only where its part begins and how long it
 * is. So the first commands of a list always use the first part of its arrays, which SharedPrefix
 * and CopyPrefix rely on.
 */
#include "engine/render/CommandRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

bool CommandRecorder::List::operator==(const List& other) const {
    // The vertex counts have to match before the memcmp below, which reads the same number of
    // bytes from both arrays. The other two vector comparisons check their own lengths.
    if (commands != other.commands || indices != other.indices || vertices.size() != other.vertices.size())
        return false;
    // RenderVertex is plain data without padding (it matches SDL_Vertex byte for byte).
    return vertices.empty() ||
           std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(RenderVertex)) == 0;
}

// Returns the index of the first command that differs, or the shortest of the three lengths when
// none does: with limit 5 and lists of 4 and 7 commands the result is at most 4.
size_t CommandRecorder::List::SharedPrefix(const List& other, size_t limit) const {
    const size_t n = std::min({limit, commands.size(), other.commands.size()});
    for (size_t i = 0; i < n; ++i) {
        const Command& a = commands[i];
        if (!(a == other.commands[i])) return i;
        // Lists are filled in order, so equal commands point at equal places in both lists' data.
        if (a.kind == Command::Kind::Triangles &&
            (std::memcmp(vertices.data() + a.vertexBegin, other.vertices.data() + a.vertexBegin,
                         static_cast<size_t>(a.vertexCount) * sizeof(RenderVertex)) != 0 ||
             std::memcmp(indices.data() + a.indexBegin, other.indices.data() + a.indexBegin,
                         static_cast<size_t>(a.indexCount) * sizeof(int)) != 0))
            return i;
    }
    return n;
}

// `count` must not exceed the number of commands in `other`, and `other` must be a different list,
// since this one is emptied before anything is copied.
void CommandRecorder::List::CopyPrefix(const List& other, size_t count) {
    Clear();
    commands.assign(other.commands.begin(), other.commands.begin() + static_cast<std::ptrdiff_t>(count));
    size_t vertexEnd = 0, indexEnd = 0;
    // Ranges grow in command order, so the last triangle command marks the end of the data needed.
    // Commands with 4 vertices and 6 indices, then 3 and 3, give ends of 7 and 9; without
    // triangles both stay 0.
    for (const Command& c : commands)
        if (c.kind == Command::Kind::Triangles) {
            vertexEnd = static_cast<size_t>(c.vertexBegin + c.vertexCount);
            indexEnd = static_cast<size_t>(c.indexBegin + c.indexCount);
        }
    vertices.assign(other.vertices.begin(), other.vertices.begin() + static_cast<std::ptrdiff_t>(vertexEnd));
    indices.assign(other.indices.begin(), other.indices.begin() + static_cast<std::ptrdiff_t>(indexEnd));
}

// Clip commands are ignored, so the result may be larger than what a clip lets through.
PixelRect CommandRecorder::List::Bounds(int width, int height) const {
    // The box starts inside out, so the first shape sets its edges. A list that draws nothing
    // leaves it that way: on a 100 × 50 target left becomes 99 and right 1, and the result is
    // empty.
    float x0 = static_cast<float>(width), y0 = static_cast<float>(height), x1 = 0.0f, y1 = 0.0f;
    auto take = [&](float ax, float ay, float bx, float by) {
        x0 = std::min(x0, ax);
        y0 = std::min(y0, ay);
        x1 = std::max(x1, bx);
        y1 = std::max(y1, by);
    };
    for (const Command& c : commands) {
        switch (c.kind) {
            case Command::Kind::Clear: take(0, 0, static_cast<float>(width), static_cast<float>(height)); break;
            case Command::Kind::FillRect:
            case Command::Kind::TextureRect:
                take(static_cast<float>(c.rect.x), static_cast<float>(c.rect.y), static_cast<float>(c.rect.x + c.rect.w),
                     static_cast<float>(c.rect.y + c.rect.h));
                break;
            case Command::Kind::Triangles:
                for (int i = c.indexBegin; i < c.indexBegin + c.indexCount; ++i) {
                    // Indices count from the command's own first vertex, hence the added
                    // vertexBegin. Going through the indices leaves out vertices that no triangle
                    // uses.
                    const RenderVertex& v = vertices[static_cast<size_t>(c.vertexBegin + indices[static_cast<size_t>(i)])];
                    take(v.x, v.y, v.x, v.y);
                }
                break;
            case Command::Kind::SetClip:
            case Command::Kind::NoClip: break;
        }
    }
    // A pixel touched by an edge lies up to one pixel out (rounding, the software renderer's half-pixel shift).
    const int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int right = std::min(width, static_cast<int>(std::ceil(x1)) + 1);
    const int bottom = std::min(height, static_cast<int>(std::ceil(y1)) + 1);
    if (right <= left || bottom <= top) return {};
    // Shapes from x = 10.4 to 20.2 give left 9 and right 22, a width of 13.
    return {left, top, right - left, bottom - top};
}

// A clip set before `from` is not sent again, so the backend must already have the clip that the
// skipped commands would leave.
void CommandRecorder::List::Replay(RenderBackend& backend, size_t from) const {
    for (size_t i = from; i < commands.size(); ++i) {
        const Command& c = commands[i];
        switch (c.kind) {
            case Command::Kind::Clear: backend.Clear(c.color); break;
            case Command::Kind::FillRect: backend.FillRect(c.rect, c.color); break;
            case Command::Kind::SetClip: backend.SetClip(&c.rect); break;
            case Command::Kind::NoClip: backend.SetClip(nullptr); break;
            case Command::Kind::Triangles:
                backend.DrawTriangles(vertices.data() + c.vertexBegin, c.vertexCount, indices.data() + c.indexBegin,
                                      c.indexCount, c.texture);
                break;
            case Command::Kind::TextureRect: backend.DrawTextureRect(c.texture, c.rect, c.color); break;
        }
    }
}

void CommandRecorder::Clear(Color color) { m_List->commands.push_back({Command::Kind::Clear, {}, color}); }

void CommandRecorder::FillRect(const PixelRect& rect, Color color) {
    m_List->commands.push_back({Command::Kind::FillRect, rect, color});
}

// The rectangle is copied, as the caller's pointer need not outlive the call. Null gets a kind of
// its own, which Replay turns back into null.
void CommandRecorder::SetClip(const PixelRect* clip) {
    m_List->commands.push_back(clip ? Command{Command::Kind::SetClip, *clip} : Command{Command::Kind::NoClip});
}

void CommandRecorder::DrawTriangles(const RenderVertex* vertices, int vertexCount, const int* indices, int indexCount,
                                    TextureId texture) {
    Command c{Command::Kind::Triangles};
    c.texture = texture;
    // Both begins are read before the data is appended. After a first call with 4 vertices and 6
    // indices, the second begins at 4 and 6. Offsets stay valid when the vectors reallocate;
    // pointers would not.
    c.vertexBegin = static_cast<int>(m_List->vertices.size());
    c.vertexCount = vertexCount;
    c.indexBegin = static_cast<int>(m_List->indices.size());
    c.indexCount = indexCount;
    m_List->vertices.insert(m_List->vertices.end(), vertices, vertices + vertexCount);
    m_List->indices.insert(m_List->indices.end(), indices, indices + indexCount);
    m_List->commands.push_back(c);
}

void CommandRecorder::DrawTextureRect(TextureId texture, const PixelRect& dst, Color tint) {
    Command c{Command::Kind::TextureRect, dst, tint};
    // Only the id is kept, so the texture must still exist when the list is replayed.
    c.texture = texture;
    m_List->commands.push_back(c);
}

}  // namespace engine
