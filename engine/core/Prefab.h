#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace engine {

class GameObject;
class Scene;

/// An object template: a function that builds an object tree in a scene and returns its root.
/// Copy it under a parent with `Scene::Instantiate`. Cheap to copy (the builder is shared).
class Prefab {
public:
    using Builder = std::function<GameObject&(Scene&)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder)
        : m_Name(std::move(name)), m_Builder(std::make_shared<const Builder>(std::move(builder))) {}

    /// A template whose root carries a component of type `Main` (what screen and pool lookups match on).
    template <class Main>
    static Prefab Of(std::string name, Builder builder) {
        Prefab p(std::move(name), std::move(builder));
        p.m_MainType = std::type_index(typeid(Main));
        return p;
    }

    explicit operator bool() const { return static_cast<bool>(m_Builder); }
    const std::string& Name() const { return m_Name; }
    /// The root's main component type, when the template declared one.
    std::type_index MainType() const { return m_MainType; }
    bool operator==(const Prefab& o) const { return m_Builder == o.m_Builder; }

    /// Builds the tree (used by Scene::Instantiate, which opens the creation pass around it).
    GameObject& Build(Scene& scene) const { return (*m_Builder)(scene); }

private:
    std::string m_Name;
    std::shared_ptr<const Builder> m_Builder;
    std::type_index m_MainType{typeid(void)};
};

}  // namespace engine
