#pragma once

#include <memory>

namespace engine {

class Object;

/// Shared between an object and every `Ref` to it; cleared when the object is destroyed.
struct ObjectToken {
    Object* target = nullptr;
};

/// Base of scene objects and components: gives them the liveness token weak references read.
class Object {
public:
    Object() : m_Token(std::make_shared<ObjectToken>(ObjectToken{this})) {}
    virtual ~Object() { m_Token->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectToken>& Token() const { return m_Token; }

private:
    std::shared_ptr<ObjectToken> m_Token;
};

}  // namespace engine
