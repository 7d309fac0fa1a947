#pragma once

#include <cmath>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/detail/TweenState.h"

namespace engine::detail {

template <class T>
struct ValuePool;
template <> struct ValuePool<float> { static constexpr TweenState::Pool POOL = TweenState::FLOAT; };
template <> struct ValuePool<int> { static constexpr TweenState::Pool POOL = TweenState::INT; };
template <> struct ValuePool<Vector2> { static constexpr TweenState::Pool POOL = TweenState::VECTOR2; };
template <> struct ValuePool<Vector3> { static constexpr TweenState::Pool POOL = TweenState::VECTOR3; };
template <> struct ValuePool<Color> { static constexpr TweenState::Pool POOL = TweenState::COLOR; };

/// start + change × progress, with integers rounded to the nearest value.
template <class T>
T Blend(const T& start, const T& change, double progress) {
    return start + change * static_cast<float>(progress);
}
template <>
inline int Blend<int>(const int& start, const int& change, double progress) {
    return start + static_cast<int>(std::lround(static_cast<double>(change) * progress));
}

/// A tween of one value read and written through a getter and a setter: positions, scales, colours and
/// plain numbers alike. The setter is only called while the tween's target exists.
template <class T>
class ValueTween : public TypedTweenState<T> {
public:
    static constexpr TweenState::Pool POOL = ValuePool<T>::POOL;
    ValueTween() : TypedTweenState<T>(POOL) {}

    void ApplyValue(const T& value) override {
        if (m_Set) m_Set(value);
    }
    void Reset() override {
        TypedTweenState<T>::Reset();
        m_Get = nullptr;
        m_Set = nullptr;
        m_End = m_Start = m_Change = T{};
    }

    std::function<T()> m_Get;  // may be empty when the tween always has a from-value
    std::function<void(T)> m_Set;
    T m_End{};
    T m_Start{};
    T m_Change{};

protected:
    void CaptureStart() override {
        if (this->m_Rebase) {
            m_Start = m_Get ? m_Get() : m_Start + m_Change;
            return;
        }
        m_Start = this->m_HasFrom ? this->m_From : (m_Get ? m_Get() : T{});
        m_Change = m_End - m_Start;
    }
    void Apply(float eased, int64_t cycles) override {
        if (m_Set) m_Set(Blend(m_Start, m_Change, static_cast<double>(cycles) + eased));
    }
};

}  // namespace engine::detail
